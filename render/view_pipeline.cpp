// From world-space quads to rasterizer calls: lighting at the corners, the
// eye transform, the split into two triangles, clipping at depth 0.25 and
// projection. Triangles live in a fixed pool: nothing is allocated per frame.

#include "render/view_pipeline.h"

#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "render/frame_buffer.h"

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
        corner.brightness = world.frameBrightness(corner.x, corner.z);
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
        if (world.projectVertices(v, 3)) {
            if (seeThrough)
                frame.fillTriangleKeyed(v[0], v[1], v[2], id);
            else if (v[0].z > kAffineDepth)
                frame.fillTriangleAffine(v[0], v[1], v[2], id);
            else
                frame.fillTrianglePerspective(v[0], v[1], v[2], id);
        }
        push(freeTriangles, record);
    }
}

} // namespace qm
