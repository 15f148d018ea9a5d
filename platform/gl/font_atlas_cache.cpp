// The font atlas's cache file in the data folder, read at renderer start-up instead of building
// the glyph fields again. It holds a key (the fonts' bytes and the atlas format), the metrics,
// the glyph tables and the pixels; a file with another key, cut short or malformed is ignored
// and replaced. Written to a temporary name and renamed, so a crash leaves no half file.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/content/content_source.h"
#include "platform/gl/font_atlas.h"

namespace platform {
namespace {

// Saves a built atlas to one binary file and restores it when the key matches. WriteCache gathers
// the fields in a Writer, and ReadCache takes them back through a Reader in the same order: magic,
// key, image size, metrics and glyphs per style, then pixels. The two sides share no layout
// description, so a change to one needs the same change in the other and a new key or magic.
// Reading fills local copies first, so a rejected file leaves the atlas untouched.
constexpr char kMagic[8] = {'W', 'R', 'F', 'O', 'N', 'T', 'A', '1'};
// A glyph table larger than this is not ours.
constexpr std::uint32_t kMaxGlyphs = 4096;

class Writer {
public:
    template <class T>
    void Put(const T& value) {
        // Copies the value's raw bytes in the machine's own byte order, so T must be plain data
        // without pointers. Structs are written field by field to keep padding out of the file.
        const auto* p = reinterpret_cast<const char*>(&value);
        bytes.append(p, sizeof(T));
    }
    std::string bytes;
};

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        // pos_ never passes the size, so the subtraction can't wrap, whereas pos_ + sizeof(T)
        // could overflow. A failed read leaves pos_ where it was.
        if (bytes_.size() - pos_ < sizeof(T))
            return false;
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool Get(std::uint8_t* out, std::size_t n) {
        if (bytes_.size() - pos_ < n)
            return false;
        std::memcpy(out, bytes_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    // A reference, not a copy: the string must outlive the reader.
    const std::string& bytes_;
    std::size_t pos_ = 0;
};

void PutGlyph(Writer& w, const Glyph& g) {
    for (float f :
         {g.min.x, g.min.y, g.max.x, g.max.y, g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y, g.advance}) {
        w.Put(f);
    }
    w.Put(static_cast<std::uint8_t>(g.visible ? 1 : 0));
}

bool GetGlyph(Reader& r, Glyph& g) {
    std::uint8_t visible = 0;
    // && evaluates left to right, which keeps the reads in PutGlyph's order and stops at the first
    // failure; g may then be half filled.
    const bool ok = r.Get(g.min.x) && r.Get(g.min.y) && r.Get(g.max.x) && r.Get(g.max.y) &&
                    r.Get(g.uv0.x) && r.Get(g.uv0.y) && r.Get(g.uv1.x) && r.Get(g.uv1.y) &&
                    r.Get(g.advance) && r.Get(visible) && visible <= 1;
    g.visible = visible == 1;
    return ok;
}

}  // namespace

bool FontAtlas::ReadCache(const std::string& path, std::uint64_t key) {
    const std::size_t pixelBytes = static_cast<std::size_t>(kSize) * kSize;
    // Allows 1 MiB beyond the pixels. A glyph entry takes 4 + 36 + 1 = 41 bytes, so even two
    // tables of 4096 need just 335,872.
    const std::optional<std::string> bytes = ReadWholeFile(path, pixelBytes + (1u << 20));
    if (!bytes)
        return false;
    Reader r(*bytes);
    char magic[8] = {};
    std::uint64_t storedKey = 0;
    std::uint32_t size = 0;
    for (char& c : magic) {
        if (!r.Get(c))
            return false;
    }
    if (std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 || !r.Get(storedKey) || storedKey != key ||
        !r.Get(size) || size != static_cast<std::uint32_t>(kSize)) {
        return false;
    }
    FontMetrics metrics[2];
    std::unordered_map<char32_t, Glyph> glyphs[2];
    for (int style = 0; style < 2; ++style) {
        FontMetrics& m = metrics[style];
        std::uint32_t count = 0;
        if (!r.Get(m.ascent) || !r.Get(m.descent) || !r.Get(m.lineGap) || !r.Get(count) ||
            count > kMaxGlyphs) {
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t codepoint = 0;
            Glyph g;
            if (!r.Get(codepoint) || !GetGlyph(r, g))
                return false;
            glyphs[style][static_cast<char32_t>(codepoint)] = g;
        }
    }
    std::vector<std::uint8_t> pixels(pixelBytes);
    // Bytes left over after the pixels mean the layout differs, so the file is refused.
    if (!r.Get(pixels.data(), pixels.size()) || !r.AtEnd())
        return false;
    // From here nothing can be refused, so the members are replaced together. The pen isn't
    // restored, as BuildFrom resets it before packing.
    pixels_ = std::move(pixels);
    for (int style = 0; style < 2; ++style) {
        metrics_[style] = metrics[style];
        glyphs_[style] = std::move(glyphs[style]);
    }
    return true;
}

bool FontAtlas::WriteCache(const std::string& path, std::uint64_t key) const {
    Writer w;
    for (char c : kMagic) w.Put(c);
    w.Put(key);
    w.Put(static_cast<std::uint32_t>(kSize));
    for (int style = 0; style < 2; ++style) {
        const FontMetrics& m = metrics_[style];
        w.Put(m.ascent);
        w.Put(m.descent);
        w.Put(m.lineGap);
        w.Put(static_cast<std::uint32_t>(glyphs_[style].size()));
        // The map's order is arbitrary, which is fine because each entry carries its own code
        // point.
        for (const auto& [codepoint, glyph] : glyphs_[style]) {
            w.Put(static_cast<std::uint32_t>(codepoint));
            PutGlyph(w, glyph);
        }
    }
    w.bytes.append(reinterpret_cast<const char*>(pixels_.data()), pixels_.size());
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(w.bytes.data(), 1, w.bytes.size(), file) == w.bytes.size();
    // Closed even after a short write, and checked because buffered data may fail to reach the
    // disk only at this point. The rename must wait for both results, or it could replace a good
    // cache with a partial one.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
