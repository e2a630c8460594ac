#pragma once
// The ids the 3D view writes beside its pixels, so that a click can tell what
// it hit: the top four bits name the kind of thing, the rest its index.

#include <cstdint>

namespace qm {

enum class PickedKind : uint32_t { Nothing = 0, Door = 1, Creature = 2, Sprite = 3 };

inline constexpr uint32_t kPickedKindShift = 28;

constexpr int32_t pickingId(PickedKind kind, int32_t index)
{
    return static_cast<int32_t>(static_cast<uint32_t>(kind) << kPickedKindShift) + index;
}

constexpr PickedKind pickedKind(int32_t id) { return static_cast<PickedKind>(static_cast<uint32_t>(id) >> kPickedKindShift); }

// The index an id carries: a door's is read from its low 8 bits, a
// creature's or a decoration's from its low 12.
constexpr uint32_t pickedIndex(int32_t id)
{
    return static_cast<uint32_t>(id) & (pickedKind(id) == PickedKind::Door ? 0xFFu : 0xFFFu);
}

} // namespace qm
