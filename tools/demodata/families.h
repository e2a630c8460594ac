#pragma once
// The generator's art and sound families; each adds its files to the data.

#include "tools/demodata/archive_writer.h"
#include "tools/demodata/generator.h"

#include <functional>

namespace qm::demo {

void addLooseFiles(std::vector<DemoFile>& files);
void addTextures(ArchiveBuilder& archive);
void addPictures(ArchiveBuilder& archive);
void addDecorations(ArchiveBuilder& archive);
void addEffects(ArchiveBuilder& archive);
void addCreatures(ArchiveBuilder& archive);
void addWeapons(ArchiveBuilder& archive);
void addSounds(ArchiveBuilder& archive);
void addTextsAndMaps(ArchiveBuilder& archive);

// Makes one entry, prefixing any failure with the entry's name.
void addEntry(ArchiveBuilder& archive, const std::string& name, const std::function<Bytes()>& make);

} // namespace qm::demo
