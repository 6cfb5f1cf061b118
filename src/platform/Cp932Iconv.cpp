/*
 * Converts text through one iconv descriptor, opened for the chosen direction on construction and
 * closed on destruction. Run offers it the whole input and, after each stop, resumes where it left
 * off, with a larger buffer or past a byte kept as it is.
 */
#include <iconv.h>

#include <cerrno>

#include "platform/Cp932Converter.h"

namespace {

iconv_t Descriptor(void* state) {
    return static_cast<iconv_t>(state);
}

const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

}  // namespace

Cp932Converter::Cp932Converter(Direction direction) : direction_(direction) {
    const bool to = direction_ == Direction::ToCp932;
    state_ = static_cast<void*>(iconv_open(to ? "CP932" : "UTF-8", to ? "UTF-8" : "CP932"));
}

Cp932Converter::~Cp932Converter() {
    if (ok()) iconv_close(Descriptor(state_));
}

bool Cp932Converter::ok() const {
    return Descriptor(state_) != kNone;
}

bool Cp932Converter::Run(std::string_view in, std::string& out, bool keepBad) {
    out.clear();
    // Only a first guess: 100 half-width katakana bytes get 166 bytes but need 300 in UTF-8, so
    // E2BIG doubles the buffer to 332.
    out.resize(in.size() + in.size() / 2 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    std::size_t used = 0;
    while (srcLeft > 0) {
        char* dst = out.data() + used;
        std::size_t dstLeft = out.size() - used;
        std::size_t r = iconv(Descriptor(state_), &src, &srcLeft, &dst, &dstLeft);
        // iconv has moved src past what it converted even when it fails, so this output must be
        // counted before going on.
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
