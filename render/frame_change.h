#pragma once
// Whether a frame just recorded draws exactly the pixels of the frame drawn
// before it, so that it need not be drawn or shown again. A world that
// stands still, or whose changes lie hidden (a light flickering behind a
// wall, a creature moving where no pixel of it shows), records the same
// drawing but for what cannot show.

#include "render/draw_list.h"

#include <cstdint>
#include <span>

namespace qm {

// 64 bits a word, one per command.
inline size_t passedWords(size_t commands) { return (commands + 63) / 64; }

// The frame drawn last: its commands, a bit for each that had a pixel pass
// the depth test, and the depth plane it left (rows of `width`).
struct DrawnFrame {
    const DrawList& commands;
    std::span<const uint64_t> passed;
    const int32_t* depths = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
};

// True when `now` writes every pixel, id and depth as `before` did: the
// same commands in the same order, each the same but for what no pixel
// shows.
// - A triangle or sprite of `before` that had no pixel pass the depth test
//   may have another light, and a sprite another picture, as long as where
//   it lies is the same: the depths it meets are the same, so it writes
//   nothing again.
// - A picture drawn before any 3D fill (the water seen through pits) may be
//   another one of the same size where a 3D fill covered every pixel of it
//   (no pixel of its place kept the depth of nothing), as long as no shadow
//   darkened what it left.
bool drawsTheSame(const DrawnFrame& before, const DrawList& now);

} // namespace qm
