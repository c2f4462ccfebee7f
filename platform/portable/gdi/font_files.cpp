// The installed places of the fonts, and fontconfig for a gothic elsewhere.
#include "platform/portable/gdi/font_files.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

namespace portable {
namespace detail {

namespace {

// The Shinonome and M+ bitmap sets both install into the X11 misc folder.
// Fontconfig cannot see these PCF fonts, so they are opened by path.
const char* const BITMAP_FONT_DIR = "/usr/share/fonts/X11/misc/";
const char* const MISAKI_PATH = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";
const char* const IPA_GOTHIC_PATH = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Where the fonts are looked for; empty means the installed place.
struct FontPlaces {
  std::string bitmapDir;
  std::string misaki;
  std::string gothic;
};
FontPlaces& places() {
  static FontPlaces* p = new FontPlaces();
  return *p;
}

// Fontconfig is loaded only when the gothic is not at its package path
// (dlopen): linked in, the library and its relocations were 100 KB of
// resident memory in every run that never asks it.
struct Fontconfig {
  void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  template <class F>
  F* get(const char* name) const {
    return library ? reinterpret_cast<F*>(dlsym(library, name)) : nullptr;
  }
  decltype(&::FcInitLoadConfigAndFonts) FcInitLoadConfigAndFonts =
      get<decltype(::FcInitLoadConfigAndFonts)>("FcInitLoadConfigAndFonts");
  decltype(&::FcNameParse) FcNameParse = get<decltype(::FcNameParse)>("FcNameParse");
  decltype(&::FcConfigSubstitute) FcConfigSubstitute =
      get<decltype(::FcConfigSubstitute)>("FcConfigSubstitute");
  decltype(&::FcDefaultSubstitute) FcDefaultSubstitute =
      get<decltype(::FcDefaultSubstitute)>("FcDefaultSubstitute");
  decltype(&::FcFontMatch) FcFontMatch = get<decltype(::FcFontMatch)>("FcFontMatch");
  decltype(&::FcPatternGetString) FcPatternGetString =
      get<decltype(::FcPatternGetString)>("FcPatternGetString");
  decltype(&::FcPatternDestroy) FcPatternDestroy = get<decltype(::FcPatternDestroy)>("FcPatternDestroy");
  decltype(&::FcConfigDestroy) FcConfigDestroy = get<decltype(::FcConfigDestroy)>("FcConfigDestroy");
  bool usable() const {
    return FcInitLoadConfigAndFonts && FcNameParse && FcConfigSubstitute && FcDefaultSubstitute &&
           FcFontMatch && FcPatternGetString && FcPatternDestroy && FcConfigDestroy;
  }
  // Kept loaded: the library is asked once and may hold state of its own.
};

// Asking fontconfig first would read its whole configuration, a third of the
// start-up, to find the same file.
std::string findGothic() {
  if (access(IPA_GOTHIC_PATH, R_OK) == 0) return IPA_GOTHIC_PATH;
  std::string found;
  Fontconfig fc;
  FcConfig* config = fc.usable() ? fc.FcInitLoadConfigAndFonts() : nullptr;
  if (!config) return IPA_GOTHIC_PATH;
  FcPattern* pattern = fc.FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
  if (pattern) {
    fc.FcConfigSubstitute(config, pattern, FcMatchPattern);
    fc.FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (match && fc.FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        fc.FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
      std::string name = reinterpret_cast<const char*>(family);
      if (name.find("IPA") != std::string::npos) found = reinterpret_cast<const char*>(file);
    }
    if (match) fc.FcPatternDestroy(match);
    fc.FcPatternDestroy(pattern);
  }
  fc.FcConfigDestroy(config);
  return found.empty() ? std::string(IPA_GOTHIC_PATH) : found;
}

}  // namespace

std::string bitmapFontDir() { return places().bitmapDir.empty() ? BITMAP_FONT_DIR : places().bitmapDir; }

std::string misakiPath() { return places().misaki.empty() ? MISAKI_PATH : places().misaki; }

std::string gothicPath() {
  if (!places().gothic.empty()) return places().gothic;
  static const std::string path = findGothic();
  return path;
}

void setFontFilePlaces(const std::string& bitmapDir, const std::string& misaki, const std::string& gothic) {
  places() = FontPlaces{bitmapDir, misaki, gothic};
}

}  // namespace detail
}  // namespace portable
