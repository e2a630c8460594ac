/*
 * Derives the view's scale from the frame height, turns world points into eye space and projects
 * them to 17.15 screen pixels. ViewPipeline::drawQuad calls toEye first and clips at the near
 * plane before projectVertices, which divides by depth. Nothing is kept between calls.
 */
#include "render/view_projection.h"

#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "render/render_scale.h"
#include "assets/screen_layout.h"

#include <algorithm>

namespace qm {

ViewProjection viewProjectionFor(uint32_t height)
{
    const int32_t s = static_cast<int32_t>(renderScaleFor(height));
    ViewProjection projection;
    projection.halfWidth = kViewCentreX * s;
    projection.halfHeight = kViewCentreY * s;
    // 2.2 scaled by the view's aspect: the same 32890 at every render size.
    projection.factorX = static_cast<int32_t>(projection.halfHeight * 72089.6 / projection.halfWidth);
    projection.factorY = 72089;
    return projection;
}

ViewVertex toEye(const EyePose& eye, int32_t x, int32_t y, int32_t z)
{
    const int32_t dx = wrapSub(x, eye.x);
    const int32_t dy = wrapSub(y, eye.height);
    const int32_t dz = wrapSub(eye.z, z); // world z runs the other way
    ViewVertex v;
    // With sine 0 and cosine 32768, x is dx and depth is dz, so points with a smaller world z than
    // the eye lie ahead.
    v.x = wrapSub(fixedMul(dx, eye.headingCos), fixedMul(dz, eye.headingSin));
    v.y = dy;
    v.z = wrapAdd(fixedMul(dx, eye.headingSin), fixedMul(dz, eye.headingCos));
    return v;
}

bool projectVertices(const ViewProjection& projection, ViewVertex* vertices, int32_t count, bool* columnsOverflow)
{
    const int32_t halfWidth = projection.halfWidth;
    const int32_t halfHeight = projection.halfHeight;
    bool allLeft = true, allRight = true, allAbove = true, allBelow = true;
    int64_t lowColumn = INT64_MAX, highColumn = INT64_MIN;
    for (int32_t i = 0; i < count; ++i) {
        ViewVertex& vertex = vertices[i];
        const int32_t px = fixedDivOrZero(fixedMul(vertex.x, projection.factorX), vertex.z);
        const int32_t py = fixedDivOrZero(fixedMul(vertex.y, projection.factorY), vertex.z);
        // The same column in 64 bits, since the stored one may wrap. px 0 gives the centre, -32768
        // column 0 and 32768 the right edge, halfWidth * 65536.
        const int64_t column = int64_t { px } * halfWidth + int64_t { halfWidth } * 32768;
        lowColumn = std::min(lowColumn, column);
        highColumn = std::max(highColumn, column);
        vertex.x = wrapAdd(wrapMul(px, halfWidth), wrapMul(halfWidth, 32768));
        vertex.y = wrapSub(wrapMul(halfHeight, 32768), wrapMul(py, halfHeight));
        if (vertex.x > 0)
            allLeft = false;
        if (vertex.x < wrapMul(halfWidth, 65536))
            allRight = false;
        if (vertex.y > 0)
            allAbove = false;
        if (vertex.y < wrapMul(halfHeight, 65536))
            allBelow = false;
    }
    // Two columns can each fit while their difference does not: -1.5 and 1.5 billion lie 3 billion
    // apart.
    if (columnsOverflow != nullptr)
        *columnsOverflow = lowColumn < INT32_MIN || highColumn > INT32_MAX || highColumn - lowColumn > INT32_MAX;
    // The flags come from wrapped columns, so check columnsOverflow before trusting this result.
    return !(allLeft || allRight || allAbove || allBelow);
}

} // namespace qm
