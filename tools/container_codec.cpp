#include "tools/container_codec.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "tools/le_bytes.h"

namespace krtools {

namespace {

constexpr uint32_t PICTURE_HEADER = 16 + 1024;

size_t rowBytes(int width) { return (size_t(width) + 3) / 4 * 4; }

const char* tagOf(ContainerKind kind) {
    return kind == ContainerKind::Frame ? "KFRM" : kind == ContainerKind::Button ? "KBTN" : "";
}

void writeTexts(ByteWriter& w, const std::vector<std::string>& texts, size_t count, size_t field) {
    for (size_t i = 0; i < count; ++i) w.fixedText(i < texts.size() ? texts[i] : "", field);
}

std::string readText(ByteReader& r, size_t field) {
    std::vector<char> buf(field, 0);
    r.raw(buf.data(), field);
    size_t len = 0;
    while (len < field && buf[len] != 0) ++len;
    return std::string(buf.data(), len);
}

}  // namespace

void encodePicture(const IndexedImage& image, std::vector<uint8_t>& out) {
    ByteWriter w;
    size_t row = rowBytes(image.width);
    w.u32(0);
    w.u32(uint32_t(row * size_t(image.height)));
    w.i32(image.width);
    w.i32(image.height);
    for (const Rgb& c : image.palette) {
        w.u8(c.b);
        w.u8(c.g);
        w.u8(c.r);
        w.u8(0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        w.raw(image.pixels.data() + size_t(y) * image.width, size_t(image.width));
        w.zeros(row - size_t(image.width));
    }
    out.insert(out.end(), w.bytes().begin(), w.bytes().end());
}

std::vector<uint8_t> encodeContainer(const Container& c) {
    ByteWriter w;
    w.raw("KRBM", 4);
    if (c.kind == ContainerKind::Creature) w.raw(c.stamp.data(), 4);
    else w.raw(tagOf(c.kind), 4);
    w.u32(uint32_t(c.entries.size()));
    size_t table = w.size();
    w.zeros(4 * c.entries.size());
    if (c.kind == ContainerKind::Frame) {
        w.raw(c.gap.data(), 8);
        for (const Rgb& col : c.skinColours) {
            w.u8(col.r);
            w.u8(col.g);
            w.u8(col.b);
        }
    } else if (c.kind == ContainerKind::Creature) {
        w.raw(c.gap.data(), 8);
        writeTexts(w, c.formNames, 25, 25);
        for (const MotionEntry& m : c.motions) {
            w.u32(m.firstPicture);
            w.u32(m.pictureCount);
            w.u32(uint32_t(m.frames.size()));
        }
        for (const MotionEntry& m : c.motions) w.raw(m.frames.data(), m.frames.size());
        writeTexts(w, c.speech, 288, 32);
        writeTexts(w, c.letters, 192, 32);
    }
    std::vector<uint32_t> offsets;
    std::vector<uint8_t> records;
    for (const IndexedImage& p : c.pictures) {
        offsets.push_back(uint32_t(w.size() + records.size()));
        encodePicture(p, records);
    }
    for (size_t i = 0; i < c.entries.size(); ++i)
        w.patchU32(table + 4 * i, c.entries[i] < offsets.size() ? offsets[c.entries[i]] : 0);
    w.raw(records.data(), records.size());
    return w.bytes();
}

bool decodePicture(const std::vector<uint8_t>& bytes, uint32_t offset, IndexedImage& image,
                   std::string& error) {
    if (offset > bytes.size() || bytes.size() - offset < PICTURE_HEADER) {
        error = "picture record at " + std::to_string(offset) + " lies outside the file";
        return false;
    }
    ByteReader r(bytes);
    r.seek(offset);
    r.u32();
    uint32_t s = r.u32();
    int32_t width = r.i32();
    int32_t height = r.i32();
    std::string at = "picture record at " + std::to_string(offset) + ": ";
    if (width < 1 || height < 1 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
        error = at + "size " + std::to_string(width) + " x " + std::to_string(height) +
                " is not 1..4096";
        return false;
    }
    size_t row = rowBytes(width);
    if (s < row * size_t(height)) {
        error = at + "pixel count " + std::to_string(s) + " is smaller than its rows need";
        return false;
    }
    if (bytes.size() - offset - PICTURE_HEADER < s) {
        error = at + "pixel data runs past the end of the file";
        return false;
    }
    image.width = width;
    image.height = height;
    image.paletteSize = 256;
    for (Rgb& c : image.palette) {
        c.b = r.u8();
        c.g = r.u8();
        c.r = r.u8();
        r.u8();
    }
    image.pixels.assign(size_t(width) * height, 0);
    const uint8_t* data = bytes.data() + offset + PICTURE_HEADER;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.pixels.data() + size_t(height - 1 - y) * width, data + row * y,
                    size_t(width));
    // Trim the palette to what is used or non-black, so that PNGs stay small.
    int used = 1;
    for (uint8_t p : image.pixels)
        if (p + 1 > used) used = p + 1;
    for (int i = 255; i >= used; --i) {
        if (!(image.palette[i] == Rgb{})) {
            used = i + 1;
            break;
        }
    }
    image.paletteSize = used;
    return true;
}

bool decodeContainer(const std::vector<uint8_t>& bytes, ContainerKind kind, Container& c,
                     std::string& error) {
    c = Container{};
    ByteReader r(bytes);
    char magic[4] = {}, tag[4] = {};
    r.raw(magic, 4);
    r.raw(tag, 4);
    if (!r.ok() || std::memcmp(magic, "KRBM", 4) != 0) {
        error = "not a container: the magic \"KRBM\" is missing";
        return false;
    }
    if (std::memcmp(tag, "KFRM", 4) == 0) kind = ContainerKind::Frame;
    else if (std::memcmp(tag, "KBTN", 4) == 0) kind = ContainerKind::Button;
    else if (kind != ContainerKind::Creature) {
        error = std::string("the type tag is not \"") + tagOf(kind) + "\"";
        return false;
    }
    c.kind = kind;
    if (kind == ContainerKind::Creature) std::memcpy(c.stamp.data(), tag, 4);
    uint32_t n = r.u32();
    uint32_t need = kind == ContainerKind::Frame    ? FRAME_MIN_ENTRIES
                    : kind == ContainerKind::Button ? BUTTON_MIN_ENTRIES
                                                    : 24;
    if (!r.ok() || n < need) {
        error = "too few picture entries (" + std::to_string(n) + ", at least " +
                std::to_string(need) + ")";
        return false;
    }
    if (size_t(n) * 4 > bytes.size()) {
        error = "the offset table runs past the end of the file";
        return false;
    }
    std::vector<uint32_t> offsets(n);
    for (uint32_t& o : offsets) o = r.u32();
    if (kind == ContainerKind::Frame) {
        r.raw(c.gap.data(), 8);
        for (Rgb& col : c.skinColours) {
            col.r = r.u8();
            col.g = r.u8();
            col.b = r.u8();
        }
    } else if (kind == ContainerKind::Creature) {
        r.raw(c.gap.data(), 8);
        for (int i = 0; i < 25; ++i) {
            size_t start = r.position();
            c.formNames.push_back(readText(r, 25));
            if (r.ok() && c.formNames.back().size() == 25) {
                error = "form name " + std::to_string(i) + " at " + std::to_string(start) +
                        " has no NUL within its 25 bytes";
                return false;
            }
        }
        for (MotionEntry& m : c.motions) {
            m.firstPicture = r.u32();
            m.pictureCount = r.u32();
            uint32_t length = r.u32();
            if (!r.ok()) break;
            if (m.pictureCount < 1 || m.pictureCount > MAX_MOTION_PICTURES || length == 0 ||
                length > bytes.size()) {
                error = "motion " + std::to_string(&m - c.motions.data()) +
                        ": picture count " + std::to_string(m.pictureCount) + ", length " +
                        std::to_string(length);
                return false;
            }
            m.frames.assign(length, 0);
        }
        for (MotionEntry& m : c.motions) {
            if (!r.raw(m.frames.data(), m.frames.size())) break;
            for (uint8_t f : m.frames) {
                if (f >= m.pictureCount) {
                    error = "motion " + std::to_string(&m - c.motions.data()) +
                            ": a frame shows picture " + std::to_string(f) + " of " +
                            std::to_string(m.pictureCount);
                    return false;
                }
            }
        }
        for (int i = 0; i < 288; ++i) c.speech.push_back(readText(r, 32));
        for (int i = 0; i < 192; ++i) c.letters.push_back(readText(r, 32));
    }
    if (!r.ok()) {
        error = "the file ends inside its tables";
        return false;
    }
    std::map<uint32_t, uint32_t> known;
    for (uint32_t i = 0; i < n; ++i) {
        auto it = known.find(offsets[i]);
        if (it != known.end()) {
            c.entries.push_back(it->second);
            continue;
        }
        IndexedImage image;
        std::string why;
        if (!decodePicture(bytes, offsets[i], image, why)) {
            error = "entry " + std::to_string(i) + ": " + why;
            return false;
        }
        known[offsets[i]] = uint32_t(c.pictures.size());
        c.entries.push_back(uint32_t(c.pictures.size()));
        c.pictures.push_back(std::move(image));
    }
    return true;
}

bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes.clear();
    uint8_t buf[65536];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = fclose(f) == 0 && ok;
    return ok;
}

}  // namespace krtools
