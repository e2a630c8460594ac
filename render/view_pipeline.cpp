// From world-space quads to rasterizer calls: lighting at the corners, the
// eye transform, the split into two triangles, clipping at depth 0.25 and
// projection. Triangles live in a fixed pool: nothing is allocated per frame.

#include "app/fixed_math.h"
#include "app/random.h"
#include "app/wrapping.h"
#include "render/frame_buffer.h"
#include "world/game_context.h"

#include <algorithm>

namespace qm {

namespace {

constexpr int32_t kAffineDepth = 0x4FFFF;       // just under 10.0
constexpr int32_t kFullLightDistance = 24577;   // within 0.75 cells: full light
constexpr int32_t kFalloffStart = 24576;
constexpr int32_t kLightRadius = 0x16000;       // 2.75 cells

// The distance of a light from a point when it is nearer than 2.75 cells.
bool withinLightRadius(int32_t dx, int32_t dz, int32_t& distance)
{
    const int32_t d2 = wrapAdd(fixedMul(dx, dx), fixedMul(dz, dz));
    if (d2 >= fixedMul(kLightRadius, kLightRadius))
        return false;
    distance = fixedSqrt(d2);
    return true;
}

// A light of `intensity`: full within 0.75 cells, then falling linearly to
// nothing at 2.75.
int32_t lightFrom(int32_t dx, int32_t dz, int32_t intensity)
{
    int32_t d = 0;
    if (!withinLightRadius(dx, dz, d))
        return 0;
    if (d < kFullLightDistance)
        return intensity;
    const int32_t n = (d - kFalloffStart) / 2;
    return n < 32767 ? fixedMul(32767 - n, intensity) : 0;
}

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

void GameContext::flickerLights()
{
    for (Light& light : lights) {
        if (light.intensity == 0)
            continue;
        if (clock - static_cast<uint32_t>(light.flickerTime) > static_cast<uint32_t>(light.flickerPeriod)) {
            const int32_t r1 = randomNumber();
            light.flickerTime = static_cast<int32_t>(clock);
            light.flickerPeriod = randomNumber() % 40 + 40;
            // 0.833 .. 1.0 of the light's strength.
            light.currentIntensity = fixedMul(light.intensity, (r1 & 0x7FFF) / 6 + 27305);
        }
    }
}

ViewVertex GameContext::toEye(int32_t x, int32_t y, int32_t z) const
{
    const int32_t dx = wrapSub(x, playerX);
    const int32_t dy = wrapSub(y, eyeHeight);
    const int32_t dz = wrapSub(playerZ, z); // world z runs the other way
    ViewVertex eye;
    eye.x = wrapSub(fixedMul(dx, headingCos), fixedMul(dz, headingSin));
    eye.y = dy;
    eye.z = wrapAdd(fixedMul(dx, headingSin), fixedMul(dz, headingCos));
    return eye;
}

int32_t GameContext::vertexBrightness(int32_t x, int32_t z) const
{
    if (lightSpellActive)
        return 32767;
    int32_t brightness = 0;
    int32_t d = 0;
    if (illuminate && withinLightRadius(wrapSub(playerX, x), wrapSub(playerZ, z), d)) {
        if (d < kFullLightDistance)
            return 32767;
        const int32_t n = (d - kFalloffStart) / 2;
        brightness = n > 32766 ? 0 : 32767 - n;
    }
    for (const Light& light : lights)
        if (light.intensity != 0)
            brightness = wrapAdd(brightness, lightFrom(wrapSub(light.x, x), wrapSub(light.z, z), light.currentIntensity));
    for (const Projectile& projectile : projectiles)
        if (projectile.state != 0 && projectile.light != 0)
            brightness = wrapAdd(brightness,
                                 lightFrom(wrapSub(projectile.x, x), wrapSub(projectile.z, z), projectile.light));
    return std::min(brightness, 32767);
}

bool GameContext::projectVertices(ViewVertex* vertices, int32_t count) const
{
    bool allLeft = true, allRight = true, allAbove = true, allBelow = true;
    for (int32_t i = 0; i < count; ++i) {
        ViewVertex& vertex = vertices[i];
        const int32_t px = fixedDivOrZero(fixedMul(vertex.x, projectionX), vertex.z);
        const int32_t py = fixedDivOrZero(fixedMul(vertex.y, projectionY), vertex.z);
        vertex.x = wrapAdd(wrapMul(px, viewHalfWidth), wrapMul(viewHalfWidth, 32768));
        vertex.y = wrapSub(wrapMul(viewHalfHeight, 32768), wrapMul(py, viewHalfHeight));
        if (vertex.x > 0)
            allLeft = false;
        if (vertex.x < wrapMul(viewHalfWidth, 65536))
            allRight = false;
        if (vertex.y > 0)
            allAbove = false;
        if (vertex.y < wrapMul(viewHalfHeight, 65536))
            allBelow = false;
    }
    return !(allLeft || allRight || allAbove || allBelow);
}

void GameContext::drawQuad(const ViewVertex& topLeft, const ViewVertex& topRight, const ViewVertex& bottomRight,
                           const ViewVertex& bottomLeft, int32_t id, bool seeThrough)
{
    if (frameBuffer == nullptr)
        return;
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
        corner.brightness = vertexBrightness(corner.x, corner.z);
        const ViewVertex eye = toEye(corner.x, corner.y, corner.z);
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
        if (projectVertices(v, 3)) {
            if (seeThrough)
                frameBuffer->fillTriangleKeyed(v[0], v[1], v[2], id);
            else if (v[0].z > kAffineDepth)
                frameBuffer->fillTriangleAffine(v[0], v[1], v[2], id);
            else
                frameBuffer->fillTrianglePerspective(v[0], v[1], v[2], id);
        }
        push(freeTriangles, record);
    }
}

} // namespace qm
