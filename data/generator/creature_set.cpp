#include "data/generator/creature_set.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "data/generator/creature_painter.h"
#include "data/generator/form_looks.h"
#include "data/generator/poses.h"

namespace gen {

namespace {

// Where the creature stands in its picture: a little right of the middle,
// keeping clear of the balloon at the top left of the stage.
constexpr float STAGE_CX = 55.0f;
constexpr float STAGE_GROUND = 95.0f;

bool save(const Canvas& c, const std::string& path, std::string& error) {
    IndexedImage img;
    if (!toIndexed(c, Rgb{255, 255, 255}, img)) return error = path + ": too many colours", false;
    return krtools::writeIndexedPng(path, img, error);
}

bool bounds(const Canvas& c, int& x0, int& y0, int& x1, int& y1) {
    x0 = c.w, y0 = c.h, x1 = -1, y1 = -1;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.opaque(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    return x1 >= 0;
}

// The portrait: the idle pose, scaled down until it fits the cell, centred.
Canvas portrait(const FormLook& look) {
    const Pose& idle = motionPlans()[9].pictures[0];
    for (float scale = 1.0f; scale > 0.3f; scale -= 0.04f) {
        Canvas big(160, 160);
        paintCreature(big, look, idle, 80, 120, scale, false);
        int x0, y0, x1, y1;
        bounds(big, x0, y0, x1, y1);
        if (x1 - x0 + 1 <= PORTRAIT_SIDE - 2 && y1 - y0 + 1 <= PORTRAIT_SIDE - 2) {
            Canvas out(PORTRAIT_SIDE, PORTRAIT_SIDE);
            int ox = (PORTRAIT_SIDE - (x1 - x0 + 1)) / 2 - x0;
            int oy = (PORTRAIT_SIDE - (y1 - y0 + 1)) / 2 - y0;
            out.paste(big, ox, oy);
            return out;
        }
    }
    return Canvas(PORTRAIT_SIDE, PORTRAIT_SIDE);
}

std::string name(const char* fmt, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

}  // namespace

bool writeCreatureSet(const std::string& folder, const std::string& textsFolder, std::string& error) {
    const std::vector<MotionPlan>& plans = motionPlans();
    const int perForm = picturesPerFormNeeded();
    std::ofstream m(folder + "/manifest.txt", std::ios::binary);
    m << "# The creature: every form's motion pictures, then the 24 portraits.\n"
      << "kind creature\nstamp MCP1\n";
    m << "entries " << 24 * (perForm + 1) << "\n";
    int first = 0;
    for (size_t i = 0; i < plans.size(); ++i) {
        m << "motion " << i << " " << first << " " << plans[i].pictures.size();
        for (uint8_t f : plans[i].frames) m << " " << int(f);
        m << "\n";
        first += int(plans[i].pictures.size());
    }
    m << "names " << textsFolder << "/form_names.txt\n"
      << "speech " << textsFolder << "/speech.txt\n"
      << "letters " << textsFolder << "/letters.txt\n";
    for (int f = 0; f < 24; ++f) {
        int k = 0;
        for (const MotionPlan& plan : plans)
            for (const Pose& p : plan.pictures) {
                Canvas c(CREATURE_W, CREATURE_H);
                paintCreature(c, FORM_LOOKS[f], p, STAGE_CX, STAGE_GROUND, 1.0f);
                std::string file = name("form%02d_p%02d.png", f, k);
                if (!save(c, folder + "/" + file, error)) return false;
                m << "picture " << f * perForm + k << " " << file << "\n";
                ++k;
            }
    }
    for (int f = 0; f < 24; ++f) {
        std::string file = name("portrait%02d.png", f);
        if (!save(portrait(FORM_LOOKS[f]), folder + "/" + file, error)) return false;
        m << "picture " << 24 * perForm + f << " " << file << "\n";
    }
    if (!m) return error = "cannot write " + folder + "/manifest.txt", false;
    return true;
}

}  // namespace gen
