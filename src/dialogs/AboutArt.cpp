#include "dialogs/AboutArt.h"

#include <QPalette>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// One letter as a pixel mask, '#' for ink; every row has the same length. Its bottom row stands
// on the pictures' last row, so the x-height letters (17 rows) span rows 15 to 31.
struct Glyph {
    const char* const* rows;
    int height;
};

// One mask row per line, so each letter reads as it is drawn.
// clang-format off
constexpr const char* kE[] = {
    ".....######.....",
    "...##########...",
    "..############..",
    ".#####....#####.",
    "#####......#####",
    "####........####",
    "################",
    "################",
    "################",
    "####............",
    "####............",
    "#####...........",
    ".#####......###.",
    ".#####....#####.",
    "..############..",
    "...##########...",
    ".....######.....",
};
constexpr const char* kX[] = {
    "#####......#####",
    ".#####....#####.",
    ".#####....#####.",
    "..#####..#####..",
    "...##########...",
    "...##########...",
    "....########....",
    ".....######.....",
    ".....######.....",
    ".....######.....",
    "....########....",
    "...##########...",
    "...##########...",
    "..#####..#####..",
    ".#####....#####.",
    ".#####....#####.",
    "#####......#####",
};
constexpr const char* kT[] = {
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "###########",
    "###########",
    "###########",
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "...####....",
    "...#######.",
    "....#######",
    ".....######",
};
constexpr const char* kN[] = {
    "####..######...",
    "####.#########.",
    "###############",
    "######....#####",
    "#####......####",
    "####.......####",
    "####.......####",
    "####.......####",
    "####.......####",
    "####.......####",
    "####.......####",
    "####.......####",
    "####.......####",
    "####.......####",
    "####.......####",
    "####.......####",
    "####.......####",
};
constexpr const char* kS[] = {
    "...#######...",
    ".###########.",
    "#####...#####",
    "####.....####",
    "####.........",
    "#####........",
    ".########....",
    "..##########.",
    "....#########",
    "........#####",
    ".........####",
    ".........####",
    ".##......####",
    "####.....####",
    "#####...#####",
    ".###########.",
    "...#######...",
};
constexpr const char* kI[] = {
    "####",
    "####",
    "####",
    "####",
    "....",
    "....",
    "....",
    "....",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
    "####",
};
constexpr const char* kO[] = {
    ".....######.....",
    "...##########...",
    "..############..",
    ".#####....#####.",
    "#####......#####",
    "####........####",
    "####........####",
    "####........####",
    "####........####",
    "####........####",
    "####........####",
    "####........####",
    "#####......#####",
    ".#####....#####.",
    "..############..",
    "...##########...",
    ".....######.....",
};
// clang-format on

template <std::size_t N>
constexpr Glyph G(const char* const (&rows)[N]) {
    return Glyph{rows, static_cast<int>(N)};
}

// Every row of a mask must be as long as its first, or its letter would be drawn crooked.
template <std::size_t N>
constexpr bool EvenRows(const char* const (&rows)[N]) {
    const auto length = [](const char* row) {
        std::size_t n = 0;
        while (row[n] != '\0') ++n;
        return n;
    };
    for (const char* row : rows) {
        if (length(row) != length(rows[0])) return false;
    }
    return true;
}
static_assert(EvenRows(kE) && EvenRows(kX) && EvenRows(kT) && EvenRows(kN) && EvenRows(kS) &&
              EvenRows(kI) && EvenRows(kO));

int Width(const Glyph& g) {
    return static_cast<int>(std::strlen(g.rows[0]));
}

// One letter of a picture: its glyph, colour and left column.
struct Letter {
    Glyph glyph;
    QRgb colour;
    int x;
};

// "extension", coloured green, red, cyan letter by letter; the columns leave 2 to 4 pixels
// between letters and end at column 146.
const std::array<Letter, 9>& WordLetters() {
    static const std::array<Letter, 9> letters = {{
        {G(kE), CAboutArt::kGreen, 0},
        {G(kX), CAboutArt::kRed, 19},
        {G(kT), CAboutArt::kCyan, 37},
        {G(kE), CAboutArt::kGreen, 51},
        {G(kN), CAboutArt::kRed, 70},
        {G(kS), CAboutArt::kCyan, 88},
        {G(kI), CAboutArt::kGreen, 105},
        {G(kO), CAboutArt::kRed, 113},
        {G(kN), CAboutArt::kCyan, 132},
    }};
    return letters;
}

void Draw(QImage& image, const Letter& letter) {
    const int width = Width(letter.glyph);
    const int top = image.height() - letter.glyph.height;
    for (int row = 0; row < letter.glyph.height; ++row) {
        const int y = top + row;
        if (y < 0 || y >= image.height()) continue;
        for (int col = 0; col < width; ++col) {
            const int x = letter.x + col;
            if (x < 0 || x >= image.width() || letter.glyph.rows[row][col] != '#') continue;
            image.setPixel(x, y, letter.colour);
        }
    }
}

QImage Ground(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(CAboutArt::kLightGray);
    return image;
}

}  // namespace

QImage CAboutArt::Word() {
    QImage image = Ground(kWordWidth, kWordHeight);
    for (const Letter& letter : WordLetters()) Draw(image, letter);
    return image;
}

QImage CAboutArt::Frame(int index) {
    if (index < 0 || index >= kFrameCount) return QImage();
    // The three letters start centred on each other and move in even steps to their places in the
    // word, so the last frame is the word's first 32 columns and the slide starts without a jump.
    // The e lies at the bottom of the pile, the t on top.
    constexpr int kPileX[3] = {8, 8, 10};
    QImage image = Ground(kFrameSize, kFrameSize);
    for (int i = 0; i < 3; ++i) {
        Letter letter = WordLetters()[i];
        const double travel = letter.x - kPileX[i];
        letter.x = kPileX[i] + static_cast<int>(std::lround(travel * index / (kFrameCount - 1)));
        Draw(image, letter);
    }
    return image;
}

QImage CAboutArt::MapToPalette(const QImage& picture, const QPalette& palette) {
    struct Pair {
        QRgb from;
        QRgb to;
    };
    const Pair map[] = {
        {kBlack, palette.color(QPalette::ButtonText).rgb()},
        {kDarkGray, palette.color(QPalette::Dark).rgb()},
        {kLightGray, palette.color(QPalette::Window).rgb()},
        {kWhite, palette.color(QPalette::Light).rgb()},
    };
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            for (const Pair& pair : map) {
                if ((line[x] | 0xff000000u) == pair.from) {
                    line[x] = pair.to;
                    break;
                }
            }
        }
    }
    return image;
}
