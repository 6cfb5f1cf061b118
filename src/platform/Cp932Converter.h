#pragma once

#include <string>
#include <string_view>

// Converts text between UTF-8 and code page 932 with the system's own tables: iconv on POSIX,
// the Windows code page calls on Windows.
class Cp932Converter {
  public:
    enum class Direction { ToCp932, FromCp932 };

    explicit Cp932Converter(Direction direction);
    ~Cp932Converter();
    Cp932Converter(const Cp932Converter&) = delete;
    Cp932Converter& operator=(const Cp932Converter&) = delete;

    // False when the system has no such conversion; Run must not be called then.
    bool ok() const;

    // Converts in into out. With keepBad, a byte that does not convert is copied as it is and
    // the conversion goes on; without it, the first such byte (or, to code page 932, a
    // character without a form there) ends the conversion with false.
    bool Run(std::string_view in, std::string& out, bool keepBad);

  private:
    Direction direction_;
    void* state_ = nullptr;  // the iconv descriptor; unused on Windows
};
