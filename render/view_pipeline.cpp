// From world-space quads to rasterizer calls: lighting at the corners, the
// eye transform, the split into two triangles, clipping at depth 0.25 and
// projection. Triangles live in a fixed pool: nothing is allocated per frame.
// A triangle whose screen columns would not fit 32 bits (a surface far to
// the side of an eye that stands close to its plane, at the larger render
// sizes) is first cut at two planes well outside the view.

#include "render/view_pipeline.h"

#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "render/draw_list.h"
#include "render/frame_buffer.h"

#include <algorithm>

namespace qm {

namespace {

constexpr int32_t kAffineDepth = 0x4FFFF;       // just under 10.0

// The point a fraction t (17.15) of the way from `from` to `to`; every
// field moves along.
ViewVertex along(const ViewVertex& from, const ViewVertex& to, int32_t t)
{
    auto lerp = [t](int32_t a, int32_t b) { return wrapAdd(a, fixedMul(wrapSub(b, a), t)); };
    return { lerp(from.x, to.x), lerp(from.y, to.y), lerp(from.z, to.z),
             lerp(from.u, to.u), lerp(from.v, to.v), lerp(from.brightness, to.brightness) };
}

// The point where the edge from vertex `behind` toward vertex `front`
// crosses the near plane.
ViewVertex crossing(const ViewVertex& behind, const ViewVertex& front)
{
    return along(behind, front, fixedDivOrZero(wrapSub(kNearPlane, behind.z), wrapSub(front.z, behind.z)));
}

// The side planes x * factorX = +-limit * z, with limit = 2^29 /
// halfWidth in projected units: columns stay within a quarter of the
// 32-bit range and their differences within half, far outside the view.
struct SidePlane {
    int32_t limit;
    int32_t sign; // +1 right, -1 left

    // >= 0 on the view's side of the plane.
    int32_t distance(const ViewProjection& projection, const ViewVertex& v) const
    {
        return wrapSub(fixedMul(limit, v.z), sign * fixedMul(v.x, projection.factorX));
    }
};

// Where the edge from `inside` toward `outside` meets the plane; always
// computed in that direction, so that neighbours cut alike.
ViewVertex planeCrossing(const ViewVertex& inside, int32_t insideDistance, const ViewVertex& outside,
                         int32_t outsideDistance)
{
    return along(inside, outside, fixedDivOrZero(insideDistance, wrapSub(insideDistance, outsideDistance)));
}

// A convex polygon of eye-space corners, clockwise: a triangle cut by up to
// two planes has at most five.
struct SideClipPolygon {
    ViewVertex corners[8];
    int32_t count = 0;

    void cut(const ViewProjection& projection, const SidePlane& plane)
    {
        ViewVertex kept[8];
        int32_t keptCount = 0;
        for (int32_t i = 0; i < count; ++i) {
            const ViewVertex& current = corners[i];
            const ViewVertex& next = corners[(i + 1) % count];
            const int32_t currentDistance = plane.distance(projection, current);
            const int32_t nextDistance = plane.distance(projection, next);
            if (currentDistance >= 0)
                kept[keptCount++] = current;
            if ((currentDistance >= 0) != (nextDistance >= 0))
                kept[keptCount++] = currentDistance >= 0 ? planeCrossing(current, currentDistance, next, nextDistance)
                                                         : planeCrossing(next, nextDistance, current, currentDistance);
        }
        std::copy(kept, kept + keptCount, corners);
        count = keptCount;
    }
};

void push(TriangleRecord*& list, TriangleRecord* record)
{
    record->next = list;
    list = record;
}

TriangleRecord* pop(TriangleRecord*& list)
{
    TriangleRecord* record = list;
    if (record != nullptr)
        list = record->next;
    return record;
}

} // namespace

EyePose eyePoseOf(const FrameDescription& scene)
{
    const CameraPose& camera = scene.camera;
    return { camera.x, camera.eyeHeight, camera.z, camera.headingSin, camera.headingCos };
}

SceneLights sceneLightsOf(const FrameDescription& scene)
{
    SceneLights lights;
    lights.lightSpell = scene.lightSpell;
    lights.playerLight = scene.playerLight;
    lights.playerX = scene.camera.x;
    lights.playerZ = scene.camera.z;
    for (int32_t i = 0; i < scene.lightCount; ++i)
        lights.add(scene.lights[i].x, scene.lights[i].z, scene.lights[i].intensity);
    return lights;
}

FrameView frameViewOf(const FrameDescription& scene, const FrameBuffer& frame)
{
    return { eyePoseOf(scene), viewProjectionFor(frame.height()), sceneLightsOf(scene) };
}

ViewPipeline::ViewPipeline(const FrameDescription& viewed, FrameBuffer& target)
    : ViewPipeline(viewed, target, frameViewOf(viewed, target), { target.texture, target.lightTable })
{
}

ViewPipeline::ViewPipeline(const FrameDescription& viewed, FrameBuffer& target, const FrameView& seen,
                           FillState filled)
    : scene(viewed), frame(target), view(seen), state(filled)
{
    for (auto& row : cornerBrightness)
        std::fill(std::begin(row), std::end(row), -1);
}

void ViewPipeline::setTexture(const Bitmap* bitmap)
{
    state.texture = bitmap != nullptr ? bitmap : &frame.defaultTexture;
}

int32_t ViewPipeline::brightnessAt(int32_t x, int32_t z)
{
    constexpr int32_t kWhole = kFixedOne - 1;
    const int32_t column = x >> 15, row = z >> 15;
    if ((x & kWhole) != 0 || (z & kWhole) != 0 || column < 0 || row < 0 || column >= kCornerGridSize
        || row >= kCornerGridSize)
        return qm::brightnessAt(view.lights, x, z);
    int32_t& known = cornerBrightness[row][column];
    if (known < 0)
        known = qm::brightnessAt(view.lights, x, z);
    return known;
}

void ViewPipeline::drawQuad(const ViewVertex& topLeft, const ViewVertex& topRight, const ViewVertex& bottomRight,
                            const ViewVertex& bottomLeft, int32_t id, bool seeThrough)
{
    freeTriangles = nullptr;
    for (int32_t i = kTrianglePoolSize - 1; i >= 0; --i)
        push(freeTriangles, &trianglePool[i]);
    readyTriangles = nullptr;
    pendingTriangles = nullptr;

    ViewVertex corners[4] = { topLeft, topRight, bottomRight, bottomLeft };
    const int32_t textureU[4] = { 0, 32768, 32768, 0 };
    const int32_t textureV[4] = { 0, 0, 32768, 32768 };
    for (int32_t i = 0; i < 4; ++i) {
        ViewVertex& corner = corners[i];
        corner.u = textureU[i];
        corner.v = textureV[i];
        corner.brightness = brightnessAt(corner.x, corner.z);
        const ViewVertex seen = toEye(view.eye, corner.x, corner.y, corner.z);
        corner.x = seen.x;
        corner.y = seen.y;
        corner.z = seen.z;
    }

    auto emit = [this](const ViewVertex& a, const ViewVertex& b, const ViewVertex& c) {
        TriangleRecord* record = pop(freeTriangles);
        if (record == nullptr)
            return;
        record->vertices[0] = a;
        record->vertices[1] = b;
        record->vertices[2] = c;
        push(readyTriangles, record);
    };
    // Both halves keep the quad's clockwise order.
    emit(corners[0], corners[1], corners[2]);
    emit(corners[0], corners[2], corners[3]);

    // Near clipping. Every result keeps its input's winding, and a crossing
    // point is always computed from its behind vertex toward its front one,
    // so the two halves meet on the same points.
    pendingTriangles = readyTriangles;
    readyTriangles = nullptr;
    while (TriangleRecord* record = pop(pendingTriangles)) {
        const ViewVertex& v0 = record->vertices[0];
        const ViewVertex& v1 = record->vertices[1];
        const ViewVertex& v2 = record->vertices[2];
        const int behind = (v0.z < kNearPlane ? 1 : 0) | (v1.z < kNearPlane ? 2 : 0) | (v2.z < kNearPlane ? 4 : 0);
        if (behind == 0) {
            push(readyTriangles, record);
            continue;
        }
        const ViewVertex a = v0, b = v1, c = v2;
        push(freeTriangles, record);
        switch (behind) {
        case 1:
            emit(crossing(a, b), b, c);
            emit(crossing(a, b), c, crossing(a, c));
            break;
        case 2:
            emit(a, crossing(b, a), crossing(b, c));
            emit(a, crossing(b, c), c);
            break;
        case 4:
            emit(a, b, crossing(c, b));
            emit(a, crossing(c, b), crossing(c, a));
            break;
        case 1 | 2: emit(crossing(a, c), crossing(b, c), c); break;
        case 1 | 4: emit(crossing(a, b), b, crossing(c, b)); break;
        case 2 | 4: emit(a, crossing(b, a), crossing(c, a)); break;
        default: break; // entirely behind the eye
        }
    }

    pendingTriangles = readyTriangles;
    readyTriangles = nullptr;
    while (TriangleRecord* record = pop(pendingTriangles)) {
        const ViewVertex* eye = record->vertices;
        ViewVertex screen[3] = { eye[0], eye[1], eye[2] };
        bool columnsOverflow = false;
        const bool visible = projectVertices(view.projection, screen, 3, &columnsOverflow);
        if (columnsOverflow)
            drawSideClipped(eye, id, seeThrough);
        else if (visible)
            fill(screen, id, seeThrough);
        push(freeTriangles, record);
    }
}

void ViewPipeline::fill(const ViewVertex* v, int32_t id, bool seeThrough)
{
    TriangleFill mode = TriangleFill::Perspective;
    if (seeThrough)
        mode = TriangleFill::Keyed;
    else if (v[0].z > kAffineDepth)
        mode = TriangleFill::Affine;
    if (list != nullptr)
        list->addTriangle(mode, state, v[0], v[1], v[2], id);
    else
        frame.fillTriangle(mode, state, v[0], v[1], v[2], id);
}

void ViewPipeline::drawSideClipped(const ViewVertex* v, int32_t id, bool seeThrough)
{
    SideClipPolygon polygon;
    std::copy(v, v + 3, polygon.corners);
    polygon.count = 3;
    const int32_t limit = view.projection.halfWidth > 0 ? (1 << 29) / view.projection.halfWidth : 0;
    polygon.cut(view.projection, { limit, +1 });
    polygon.cut(view.projection, { limit, -1 });
    // A fan from the first corner keeps the clockwise order.
    for (int32_t i = 1; i + 1 < polygon.count; ++i) {
        ViewVertex triangle[3] = { polygon.corners[0], polygon.corners[i], polygon.corners[i + 1] };
        if (projectVertices(view.projection, triangle, 3))
            fill(triangle, id, seeThrough);
    }
}

} // namespace qm
