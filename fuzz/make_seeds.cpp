// Writes the seed corpora of the fuzz targets from the demo data: every
// archive entry of a target's format, the loose files, and small archives;
// and a few drawing sessions for the rasterizer target.
//   qm_fuzz_seeds OUTDIR
// gives OUTDIR/<target>/ (seeds) and an empty OUTDIR/corpus/<target>/ for
// the inputs a run adds.
#include "data/archive.h"
#include "fuzz/rasterizer_input.h"
#include "numerics/fixed_math.h"
#include "tools/demodata/generator.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qm::demo::Bytes;

// "save" has its seeds in the tree (fuzz/seeds/save); only its corpus is made here.
const char* const kTargets[] = { "archive", "img", "set", "cfa", "dfa", "cif", "font", "palette", "light", "inf",
                                 "rasterizer", "save" };

std::string extensionOf(const std::string& name)
{
    const size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The target that decodes files of this name, or empty.
std::string targetFor(const std::string& name)
{
    static const std::map<std::string, std::string> byExtension = {
        { ".IMG", "img" }, { ".SET", "set" }, { ".CFA", "cfa" }, { ".DFA", "dfa" }, { ".CIF", "cif" },
        { ".DAT", "font" }, { ".col", "palette" }, { ".COL", "palette" }, { ".LGT", "light" }, { ".INF", "inf" },
    };
    const auto found = byExtension.find(extensionOf(name));
    return found == byExtension.end() ? std::string() : found->second;
}

void write(const fs::path& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

namespace raster = qm::fuzz::raster;

// A bitmap of width x height whose texels count up from 1 (0 every
// `holes` texels when holes > 0), edges filled from its last row and column.
void numberedBitmap(raster::Writer& w, uint8_t width, uint8_t height, bool palette, uint32_t holes)
{
    w.byte(raster::MakeBitmap).byte(2 | 8 | 16 | (palette ? 32 : 0)).byte(width).byte(height);
    for (uint32_t i = 0; i < (width + 1u) * (height + 1u); ++i)
        w.bulk(holes > 0 && i % holes == 0 ? 0 : static_cast<uint8_t>(1 + i));
}

// A vertex of whole screen pixels (or world cells) with its texture
// coordinates and brightness.
void vertex(raster::Writer& w, int16_t x, int16_t y, int32_t z, int32_t u, int32_t v, int32_t brightness)
{
    w.whole(x).whole(y).raw(z).raw(u).raw(v).raw(brightness);
}

// Inputs of the rasterizer target: triangles and sprites in every fill, a
// wall and a floor through the 3D view's pipeline with lights, and the 2D
// routines, at the three render sizes.
std::vector<std::vector<uint8_t>> rasterizerSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    constexpr int32_t kOne = qm::kFixedOne;

    raster::Writer triangles;
    triangles.byte(0).byte(0).byte(0).byte(0);
    numberedBitmap(triangles, 8, 8, false, 5);
    for (uint8_t op : { raster::FillPerspective, raster::FillKeyed, raster::FillAffine }) {
        triangles.byte(op);
        vertex(triangles, 10, 10, kOne, 0, 0, 32767);
        vertex(triangles, 100, 20, 2 * kOne, kOne, 0, 16384);
        vertex(triangles, 30, 120, 3 * kOne, 0, kOne, 0);
        triangles.raw(0x10000001 + op);
    }
    seeds.push_back(triangles.bytes());

    raster::Writer sprites;
    sprites.byte(1).byte(7).byte(0).byte(0);
    numberedBitmap(sprites, 16, 24, false, 3);
    for (uint8_t op : { raster::FillSprite, raster::FillSpriteMirrored, raster::FillSpriteShadow,
                        raster::FillSpriteShadowMirrored }) {
        const int16_t left = static_cast<int16_t>(40 + 120 * (op - raster::FillSprite));
        sprites.byte(op);
        vertex(sprites, left, 40, 2 * kOne, 0, 0, 20000);
        vertex(sprites, static_cast<int16_t>(left + 100), 40, 2 * kOne, 0, 0, 0);
        vertex(sprites, left, 250, 2 * kOne, 0, 0, 0);
        sprites.raw(op);
    }
    seeds.push_back(sprites.bytes());

    // The eye in the middle of cell (10, 10) looking along -z: a wall two
    // cells ahead and the floor from behind the eye to three cells ahead.
    raster::Writer view;
    view.byte(2).byte(0).byte(0).byte(0);
    numberedBitmap(view, 32, 32, false, 0);
    view.byte(raster::SetEye).raw(10 * kOne + kOne / 2).raw(46208).raw(10 * kOne + kOne / 2).byte(0).raw(0);
    view.byte(raster::SetLight).byte(3).whole(10).raw(kOne).whole(9).raw(32767).raw(30000).raw(0).raw(50);
    view.byte(raster::SetProjectile).byte(1).whole(11).raw(kOne).whole(8).raw(20000).raw(1);
    view.byte(raster::SetFlags).byte(1);
    view.byte(raster::FlickerLights).u16(500).u16(0).u16(7).u16(0);
    // World corners: x, y, z, then u, v and brightness, which the pipeline
    // works out itself.
    auto corner = [&view](int32_t x, int32_t y, int32_t z) { view.raw(x).raw(y).raw(z).raw(0).raw(0).raw(0); };
    const int32_t wallZ = 8 * kOne + kOne / 2;
    view.byte(raster::DrawQuad);
    corner(10 * kOne, 57344, wallZ);
    corner(11 * kOne, 57344, wallZ);
    corner(11 * kOne, kOne, wallZ);
    corner(10 * kOne, kOne, wallZ);
    view.raw(0x20000001).byte(0);
    view.byte(raster::DrawQuad);
    corner(8 * kOne, 0, 8 * kOne);
    corner(13 * kOne, 0, 8 * kOne);
    corner(13 * kOne, 0, 12 * kOne);
    corner(8 * kOne, 0, 12 * kOne);
    view.raw(0x20000002).byte(1);
    seeds.push_back(view.bytes());

    raster::Writer flat;
    flat.byte(1).byte(3).byte(0).byte(0);
    numberedBitmap(flat, 20, 10, true, 4);
    flat.byte(raster::DrawImage).small(10).small(10);
    flat.byte(raster::DrawImageRegion).small(50).small(60).small(3).small(5).small(30).small(12);
    flat.byte(raster::DrawSprite).raw(630).raw(390);
    flat.byte(raster::DrawSpriteMirrored).small(100).small(0);
    flat.byte(raster::DrawRectOutline).small(-5).small(20).raw(700).small(100).byte(9);
    flat.byte(raster::DrawText).u16(0x5678).u16(0x1234).byte(0).small(20).small(100).byte(15).byte(12);
    for (const char c : std::string("Quellmar \x7f\x80!"))
        flat.byte(static_cast<uint8_t>(c));
    flat.byte(raster::DrawNumber).small(0).raw(390).byte(4).raw(INT32_MIN);
    flat.byte(raster::DrawSignedNumber).raw(600).small(0).byte(4).raw(0);
    seeds.push_back(flat.bytes());

    // Extreme vertices: the ends of the ranges, depths 0 and below the near
    // plane, brightness outside 0 .. 32767.
    raster::Writer extremes;
    extremes.byte(2).byte(1).byte(0).byte(0);
    numberedBitmap(extremes, 3, 5, false, 2);
    for (uint8_t op : { raster::FillPerspective, raster::FillSprite, raster::DrawQuad }) {
        extremes.byte(op);
        for (int i = 0; i < (op == raster::DrawQuad ? 4 : 3); ++i)
            extremes.raw(INT32_MIN + i).raw(INT32_MAX - i).raw(i - 1).raw(-kOne).raw(INT32_MAX).raw(-40000 * i);
        extremes.raw(-1);
        if (op == raster::DrawQuad)
            extremes.byte(0);
    }
    seeds.push_back(extremes.bytes());
    return seeds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    for (const char* target : kTargets) {
        fs::create_directories(out / target);
        fs::create_directories(out / "corpus" / target);
    }

    qm::demo::DemoData demo = qm::demo::buildDemoData();
    for (const qm::demo::DemoFile& file : demo.looseFiles) {
        const std::string target = targetFor(file.name);
        if (!target.empty())
            write(out / target / file.name, file.bytes.data(), file.bytes.size());
    }

    // Read the archive back with the program's own index.
    qm::Archive read;
    read.image = demo.archive.build();
    read.buildIndex();
    qm::demo::ArchiveBuilder small;
    int archives = 0;
    for (const qm::ArchiveEntry& entry : read.index) {
        const std::string name = entry.name;
        const uint8_t* bytes = read.image.data() + entry.offset;
        const std::string target = targetFor(name);
        if (!target.empty())
            write(out / target / name, bytes, entry.size);
        // Small archives of a few entries each seed the index target.
        if (entry.size <= 4096) {
            small.add(name, Bytes(bytes, bytes + entry.size));
            if (small.count() == 6) {
                const Bytes archive = small.build();
                write(out / "archive" / ("archive" + std::to_string(archives++) + ".bsa"), archive.data(), archive.size());
                small = qm::demo::ArchiveBuilder();
            }
        }
    }
    const Bytes last = small.build();
    write(out / "archive" / ("archive" + std::to_string(archives) + ".bsa"), last.data(), last.size());

    const std::vector<std::vector<uint8_t>> drawings = rasterizerSeeds();
    for (size_t i = 0; i < drawings.size(); ++i)
        write(out / "rasterizer" / ("drawing" + std::to_string(i)), drawings[i].data(), drawings[i].size());
    return 0;
}
