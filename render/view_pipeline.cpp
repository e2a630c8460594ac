// From world-space quads to rasterizer calls: lighting at the corners, the
// eye transform, the split into two triangles, clipping at depth 0.25 and
// projection. Triangles live in a fixed pool: nothing is allocated per frame.
// A triangle whose screen columns would not fit 32 bits (a surface far to
// the side of an eye that stands close to its plane, at the larger render
// sizes) is first cut at two planes well outside the view.

#include "render/view_pipeline.h"

#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "render/frame_buffer.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

constexpr int32_t kAffineDepth = 0x4FFFF;       // just under 10.0

// The point where the edge from vertex `behind` toward vertex `front`
// crosses the near plane; every field moves along.
ViewVertex crossing(const ViewVertex& behind, const ViewVertex& front)
{
    const int32_t t = fixedDivOrZero(wrapSub(kNearPlane, behind.z), wrapSub(front.z, behind.z));
    auto along = [t](int32_t from, int32_t to) { return wrapAdd(from, fixedMul(wrapSub(to, from), t)); };
    return { along(behind.x, front.x), along(behind.y, front.y), along(behind.z, front.z),
             along(behind.u, front.u), along(behind.v, front.v), along(behind.brightness, front.brightness) };
}

// Screen columns of a triangle's corners as projection makes them, taken in
// 64 bits: they overflow 32 bits when the eye-space x over the depth grows
// past about 2^31 / (viewHalfWidth * 32768), 51 at 2560 x 1600, 136 at
// 960 x 600; the edge walk also takes their differences.
bool screenColumnsOverflow(const GameContext& world, const ViewVertex* v)
{
    int64_t low = std::numeric_limits<int64_t>::max(), high = std::numeric_limits<int64_t>::min();
    for (int32_t i = 0; i < 3; ++i) {
        const int64_t px = fixedDivOrZero(fixedMul(v[i].x, world.projectionX), v[i].z);
        const int64_t column = px * world.viewHalfWidth + int64_t { world.viewHalfWidth } * 32768;
        low = std::min(low, column);
        high = std::max(high, column);
    }
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    return low < kMin || high > kMax || high - low > kMax;
}

// The side planes x * projectionX = +-limit * z, with limit = 2^29 /
// viewHalfWidth in projected units: columns stay within a quarter of the
// 32-bit range and their differences within half, far outside the view.
struct SidePlane {
    int32_t limit;
    int32_t sign; // +1 right, -1 left

    // >= 0 on the view's side of the plane.
    int32_t distance(const GameContext& world, const ViewVertex& v) const
    {
        return wrapSub(fixedMul(limit, v.z), sign * fixedMul(v.x, world.projectionX));
    }
};

// Where the edge from `inside` toward `outside` meets the plane; always
// computed in that direction, so that neighbours cut alike.
ViewVertex planeCrossing(const ViewVertex& inside, int32_t insideDistance, const ViewVertex& outside,
                         int32_t outsideDistance)
{
    const int32_t t = fixedDivOrZero(insideDistance, wrapSub(insideDistance, outsideDistance));
    auto along = [t](int32_t from, int32_t to) { return wrapAdd(from, fixedMul(wrapSub(to, from), t)); };
    return { along(inside.x, outside.x), along(inside.y, outside.y), along(inside.z, outside.z),
             along(inside.u, outside.u), along(inside.v, outside.v), along(inside.brightness, outside.brightness) };
}

// A convex polygon of eye-space corners, clockwise: a triangle cut by up to
// two planes has at most five.
struct SideClipPolygon {
    ViewVertex corners[8];
    int32_t count = 0;

    void cut(const GameContext& world, const SidePlane& plane)
    {
        ViewVertex kept[8];
        int32_t keptCount = 0;
        for (int32_t i = 0; i < count; ++i) {
            const ViewVertex& current = corners[i];
            const ViewVertex& next = corners[(i + 1) % count];
            const int32_t currentDistance = plane.distance(world, current);
            const int32_t nextDistance = plane.distance(world, next);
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

ViewPipeline::ViewPipeline(const GameContext& viewed, FrameBuffer& target) : world(viewed), frame(target)
{
    for (auto& row : cornerBrightness)
        std::fill(std::begin(row), std::end(row), -1);
}

int32_t ViewPipeline::brightnessAt(int32_t x, int32_t z)
{
    constexpr int32_t kWhole = kFixedOne - 1;
    const int32_t column = x >> 15, row = z >> 15;
    if ((x & kWhole) != 0 || (z & kWhole) != 0 || column < 0 || row < 0 || column >= kCornerGridSize
        || row >= kCornerGridSize)
        return world.frameBrightness(x, z);
    int32_t& known = cornerBrightness[row][column];
    if (known < 0)
        known = world.frameBrightness(x, z);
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
        const ViewVertex eye = world.toEye(corner.x, corner.y, corner.z);
        corner.x = eye.x;
        corner.y = eye.y;
        corner.z = eye.z;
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
        ViewVertex* v = record->vertices;
        if (screenColumnsOverflow(world, v))
            drawSideClipped(v, id, seeThrough);
        else
            drawProjected(v, id, seeThrough);
        push(freeTriangles, record);
    }
}

void ViewPipeline::drawProjected(ViewVertex* v, int32_t id, bool seeThrough)
{
    if (!world.projectVertices(v, 3))
        return;
    if (seeThrough)
        frame.fillTriangleKeyed(v[0], v[1], v[2], id);
    else if (v[0].z > kAffineDepth)
        frame.fillTriangleAffine(v[0], v[1], v[2], id);
    else
        frame.fillTrianglePerspective(v[0], v[1], v[2], id);
}

void ViewPipeline::drawSideClipped(const ViewVertex* v, int32_t id, bool seeThrough)
{
    SideClipPolygon polygon;
    std::copy(v, v + 3, polygon.corners);
    polygon.count = 3;
    const int32_t limit = world.viewHalfWidth > 0 ? (1 << 29) / world.viewHalfWidth : 0;
    polygon.cut(world, { limit, +1 });
    polygon.cut(world, { limit, -1 });
    // A fan from the first corner keeps the clockwise order.
    for (int32_t i = 1; i + 1 < polygon.count; ++i) {
        ViewVertex triangle[3] = { polygon.corners[0], polygon.corners[i], polygon.corners[i + 1] };
        drawProjected(triangle, id, seeThrough);
    }
}

} // namespace qm
