// Writes the seed corpora of the fuzz targets from the demo data: every
// archive entry of a target's format, the loose files, and small archives.
//   qm_fuzz_seeds OUTDIR
// gives OUTDIR/<target>/ (seeds) and an empty OUTDIR/corpus/<target>/ for
// the inputs a run adds.
#include "data/archive.h"
#include "tools/demodata/generator.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using qm::demo::Bytes;

const char* const kTargets[] = { "archive", "img", "set", "cfa", "dfa", "cif", "font", "palette", "light", "inf" };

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
    qm::archiveImage = demo.archive.build();
    qm::buildArchiveIndex();
    qm::demo::ArchiveBuilder small;
    int archives = 0;
    for (const qm::ArchiveEntry& entry : qm::archiveIndex) {
        const std::string name = entry.name;
        const uint8_t* bytes = qm::archiveImage.data() + entry.offset;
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
    return 0;
}
