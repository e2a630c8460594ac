#pragma once
// The 3D view's pipeline for one frame: quads of the world lit, turned to the
// eye, clipped and projected into triangles for the rasterizers, through a
// fixed pool of triangles.

#include "render/band_drawing.h"
#include "render/scene_lights.h"
#include "render/view_projection.h"
#include "render/view_vertex.h"
#include "world/frame_description.h"

#include <cstdint>

namespace qm {

struct DrawList;
struct FrameBuffer;

inline constexpr int32_t kTrianglePoolSize = 64; // one quad needs at most six

// A triangle in the pipeline's fixed work area.
struct TriangleRecord {
    TriangleRecord* next = nullptr;
    ViewVertex vertices[3];
};

// Cell corners on the map and its edge, for the brightness kept per frame.
inline constexpr int32_t kCornerGridSize = kMapSize + 1;

// Where the described frame's camera stands and looks.
EyePose eyePoseOf(const FrameDescription& scene);
// The light the described frame is drawn with.
SceneLights sceneLightsOf(const FrameDescription& scene);

// What a frame's 3D view is seen from and lit by, worked out once per frame
// for its walls and every billboard rather than once per billboard: the
// eye, the projection of the frame's render size, and the light.
struct FrameView {
    EyePose eye;
    ViewProjection projection;
    SceneLights lights;
};
FrameView frameViewOf(const FrameDescription& scene, const FrameBuffer& frame);

// Each pipeline keeps its own texture, triangles and brightness, so that
// several threads may each run one over the same frame, recording into
// lists of their own.
struct ViewPipeline {
    const FrameDescription& scene;
    FrameBuffer& frame;       // where the triangles go while `list` is null, on its own thread
    DrawList* list = nullptr; // else where they are recorded, on any thread
    FrameView view;
    FillState state;          // the texture and light table the quads are filled with
    TriangleRecord trianglePool[kTrianglePoolSize];
    TriangleRecord* pendingTriangles = nullptr; // the pipeline's lists, stacks over the pool
    TriangleRecord* readyTriangles = nullptr;
    TriangleRecord* freeTriangles = nullptr;
    // The brightness at each whole cell corner once worked out (-1: not
    // yet): the lights stand still while a frame is drawn, and most quad
    // corners are cell corners shared by several quads.
    int32_t cornerBrightness[kCornerGridSize][kCornerGridSize];

    // With the frame's current texture and light table.
    ViewPipeline(const FrameDescription& viewed, FrameBuffer& target);
    // Seen as `seen`, filled as `filled` says: reads nothing of the frame.
    ViewPipeline(const FrameDescription& viewed, FrameBuffer& target, const FrameView& seen, FillState filled);

    // The texture of the quads from here on; null for the checkerboard.
    void setTexture(const Bitmap* bitmap);

    // The brightness at world (x, z) in this frame.
    int32_t brightnessAt(int32_t x, int32_t z);

    // Lights, transforms, clips at depth 0.25, projects and fills a quad
    // given in world space, corners clockwise as seen from its visible side,
    // with the pipeline's texture. A see-through quad lets texel 0 show
    // what is behind.
    void drawQuad(const ViewVertex& topLeft, const ViewVertex& topRight, const ViewVertex& bottomRight,
                  const ViewVertex& bottomLeft, int32_t id, bool seeThrough);

private:
    // Fills a projected triangle by the quad's kind.
    void fill(const ViewVertex* v, int32_t id, bool seeThrough);
    // Draws an eye-space triangle whose screen columns would overflow: cut
    // at two side planes far outside the view first.
    void drawSideClipped(const ViewVertex* v, int32_t id, bool seeThrough);
};

} // namespace qm
