#include "platform/TextCodec.h"

#include <iconv.h>

#include <cerrno>

namespace {

constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf8 = "UTF-8";

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts in into out. With keepBad, a byte that does not convert is copied as it is and
    // the conversion goes on; without it, the first such byte ends the conversion with false.
    bool Run(std::string_view in, std::string& out, bool keepBad) {
        out.clear();
        out.resize(in.size() + in.size() / 2 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        std::size_t used = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + used;
            std::size_t dstLeft = out.size() - used;
            std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            used = out.size() - dstLeft;
            if (r != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            if (!keepBad) return false;
            // EILSEQ or EINVAL (a lead byte cut off by the end): keep the byte.
            if (out.size() - used < 1) out.resize(out.size() * 2);
            out[used++] = *src;
            ++src;
            --srcLeft;
        }
        out.resize(used);
        return true;
    }

  private:
    iconv_t cd_;
};

std::string WithBom(std::string_view text) {
    std::string out;
    out.reserve(TextCodec::kUtf8Bom.size() + text.size());
    out += TextCodec::kUtf8Bom;
    out += text;
    return out;
}

}  // namespace

std::string TextCodec::Encode(std::string_view text) {
    Converter toCp932(kCp932, kUtf8);
    std::string bytes;
    if (!toCp932.ok() || !toCp932.Run(text, bytes, false)) return WithBom(text);
    // Some characters have a code page 932 form that reads back as another character (the yen
    // sign becomes a backslash, the wave dash a full-width tilde): those need UTF-8.
    if (Decode(bytes) != text) return WithBom(text);
    return bytes;
}

std::string TextCodec::Decode(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) return std::string(bytes.substr(kUtf8Bom.size()));
    Converter fromCp932(kUtf8, kCp932);
    // Without a converter there is no sound reading; the bytes as they are lose nothing.
    if (!fromCp932.ok()) return std::string(bytes);
    std::string text;
    fromCp932.Run(bytes, text, true);
    return text;
}
