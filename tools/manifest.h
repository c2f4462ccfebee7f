// Manifests: the text file that describes a container for the packer, and
// that the dumper writes back beside the pictures and texts it extracts.
// The format is documented in tools/README.md.
#pragma once

#include <string>

#include "tools/container.h"

namespace krtools {

// Reads a manifest and everything it names (PNG pictures, text tables),
// relative paths being taken from the manifest's folder. Returns false with
// "file:line: message" in error on the first fault; the result is also
// checked with validateContainer.
bool loadManifest(const std::string& path, Container& c, std::string& error);

// Writes c into folder as manifest.txt, one PNG per picture record and, for
// a creature container, form_names.txt, speech.txt and letters.txt, so that
// packing that manifest gives the same container bytes again.
bool writeManifest(const Container& c, const std::string& folder, std::string& error);

}  // namespace krtools
