// Whether a Han character is one of GB2312's, through the system's own conversion tables.
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <QByteArray>
#include <QString>
#include <cstddef>

#include "support/UiLanguageScope.h"

bool InGb2312(QChar c) {
#ifdef _WIN32
    // Windows has no GB2312 table of its own, only code page 936 (GBK, its superset): GB2312's
    // Han characters are those that code page places in rows 16 to 87, lead bytes 0xB0 to 0xF7
    // and trail bytes 0xA1 to 0xFE.
    const wchar_t wide = static_cast<wchar_t>(c.unicode());
    unsigned char out[4] = {};
    BOOL defaulted = FALSE;
    const int n =
        ::WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &wide, 1, reinterpret_cast<char*>(out),
                              sizeof out, nullptr, &defaulted);
    return n == 2 && !defaulted && out[0] >= 0xb0 && out[0] <= 0xf7 && out[1] >= 0xa1 &&
           out[1] <= 0xfe;
#else
    // One converter for the whole test program: opening one costs more than the conversion.
    static const iconv_t gb = iconv_open("GB2312", "UTF-8");
    QByteArray in = QString(c).toUtf8();
    char out[8];
    char* from = in.data();
    char* to = out;
    std::size_t left = static_cast<std::size_t>(in.size()), room = sizeof out;
    iconv(gb, nullptr, nullptr, nullptr, nullptr);
    return iconv(gb, &from, &left, &to, &room) != static_cast<std::size_t>(-1);
#endif
}
