// A device context over any QPainter (a window, a printer, an image), with the drawing model that the
// system's printing and drawing code is written against: mapping modes, fonts by logical height, text
// alignment and background mode, pens, lines and filled rectangles.
//
// Coordinates are logical units of the mapping mode: MM_TEXT is device units with y downward; MM_LOMETRIC
// (0.1 mm) and MM_TWIPS (1/1440 inch) have their origin at the device's top-left corner and y upward, so
// that a point on the page has a negative y. The scale comes from the device's logical resolution.
//
// The context draws through the painter in device units and leaves the painter's own transform alone, so
// a preview that scales its painter still gets the page. The font, pen, colours and alignment live in the
// context, not in the painter: they are set on the painter just before each drawing call. A context made
// over a device alone (no painter) measures but does not draw, as an information context does.
// User-interface thread only.
#pragma once

#include "platform/qt/colorref.h"

#include <cstdint>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <string>
#include <string_view>

class QPainter;
class QPaintDevice;

namespace platqt {

// Mapping modes.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_TWIPS = 6;

// Device capabilities (GetDeviceCaps).
inline constexpr int HORZSIZE = 4;    // width in millimetres
inline constexpr int VERTSIZE = 6;    // height in millimetres
inline constexpr int HORZRES = 8;     // width in device units
inline constexpr int VERTRES = 10;    // height in device units
inline constexpr int LOGPIXELSX = 88; // device units per inch
inline constexpr int LOGPIXELSY = 90;

// Text alignment: one horizontal and one vertical flag or-ed together.
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

// Background modes of text.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;

// Font weights, character sets, pitches and families.
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::uint8_t GB2312_CHARSET = 134;
inline constexpr std::uint8_t CHINESEBIG5_CHARSET = 136;
inline constexpr std::uint8_t DEFAULT_QUALITY = 0;
inline constexpr std::uint8_t PROOF_QUALITY = 2;
inline constexpr std::uint8_t DEFAULT_PITCH = 0;
inline constexpr std::uint8_t FIXED_PITCH = 1;
inline constexpr std::uint8_t VARIABLE_PITCH = 2;
inline constexpr std::uint8_t FF_DONTCARE = 0x00;
inline constexpr std::uint8_t FF_ROMAN = 0x10;
inline constexpr std::uint8_t FF_SWISS = 0x20;
inline constexpr std::uint8_t FF_MODERN = 0x30;

// A font as the drawing code asks for it.
struct LogFont {
    // Logical units: below 0 the character (em) height, above 0 the cell height (ascent plus descent),
    // 0 the default of 10 points.
    int height = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    std::uint8_t charSet = DEFAULT_CHARSET;
    std::uint8_t quality = DEFAULT_QUALITY; // kept for callers; every font is drawn antialiased
    std::uint8_t pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // UTF-8. A face this machine lacks falls back to a face of the same pitch and family; characters the
    // face lacks (Chinese ones in a Latin face) come from a CJK face of the character set.
    std::string faceName;
};

class DeviceContext;

// The font of tenthsOfPoint tenths of a point, its height in logical units of dc; without a context the
// height is for the screen (96 pixels per inch, MM_TEXT), as a font made without a device.
[[nodiscard]] LogFont pointFont(int tenthsOfPoint, std::string faceName, const DeviceContext* dc = nullptr);

// Metrics of the selected font, in logical units.
struct TextMetrics {
    int height = 0; // ascent plus descent
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

struct PenSpec {
    int style = PS_SOLID;
    int width = 0; // logical units; 0 is one device unit whatever the mapping
    ColorRef color = 0;
};

class DeviceContext {
public:
    // Draws through painter, which must be active; painter and its device outlive the context.
    explicit DeviceContext(QPainter& painter);
    // Measures on device without drawing.
    explicit DeviceContext(QPaintDevice& device);
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    ~DeviceContext();

    // The painter, for code that draws by itself (an embedded control); nullptr for a measuring context.
    [[nodiscard]] QPainter* painter() const noexcept { return painter_; }
    [[nodiscard]] QPaintDevice& device() const noexcept { return *device_; }
    // True when the device is a printer (printing or its preview).
    [[nodiscard]] bool IsPrinting() const noexcept;

    // Sets the mapping mode and returns the previous one; an unknown mode changes nothing and returns 0.
    int SetMapMode(int mode);
    [[nodiscard]] int GetMapMode() const noexcept { return mapMode_; }
    [[nodiscard]] int GetDeviceCaps(int index) const;

    [[nodiscard]] QPoint LPtoDP(QPoint logical) const;
    [[nodiscard]] QPoint DPtoLP(QPoint device) const;
    // A rectangle in device units, normalised (left < right, top < bottom).
    [[nodiscard]] QRect LPtoDP(const QRect& logical) const;
    [[nodiscard]] QRect DPtoLP(const QRect& device) const;

    // Fonts. SelectFont returns the font selected before.
    LogFont SelectFont(const LogFont& font);
    [[nodiscard]] const LogFont& currentFont() const noexcept { return font_; }
    // The selected font as Qt draws it on this device with the current mapping.
    [[nodiscard]] QFont realizedFont() const;
    [[nodiscard]] TextMetrics GetTextMetrics() const;
    // Width and height of text (UTF-8) in the selected font, in logical units.
    [[nodiscard]] QSize GetTextExtent(std::string_view text) const;
    // The same with tabs advanced to stops every tabWidth logical units from the text's start
    // (0: every 8 average character widths).
    [[nodiscard]] QSize GetTabbedTextExtent(std::string_view text, int tabWidth = 0) const;

    // Text attributes; each returns the previous value.
    unsigned SetTextAlign(unsigned align);
    int SetBkMode(int mode);
    ColorRef SetTextColor(ColorRef color);
    ColorRef SetBkColor(ColorRef color);

    // Text (UTF-8) at (x, y) as the alignment says; in OPAQUE mode its cell is filled with the
    // background colour first.
    void TextOut(int x, int y, std::string_view text);
    // The same with tabs advanced as GetTabbedTextExtent does.
    void TabbedTextOut(int x, int y, std::string_view text, int tabWidth = 0);

    // Pens and lines. SelectPen returns the pen selected before.
    PenSpec SelectPen(const PenSpec& pen);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Fills the rectangle (logical units, either corner order) with color.
    void FillSolidRect(const QRect& rect, ColorRef color);

private:
    // Device units per logical unit.
    [[nodiscard]] double scaleX() const;
    [[nodiscard]] double scaleY() const;
    [[nodiscard]] QPointF toDevice(QPoint logical) const;
    // The tab stop in logical units: tabWidth, or 8 average character widths for 0.
    [[nodiscard]] int tabStop(int tabWidth) const;
    // Draws text; tabs advance to stops every tabStopDevice device units (0: not expanded).
    void drawText(int x, int y, std::string_view text, double tabStopDevice);

    QPainter* painter_ = nullptr;
    QPaintDevice* device_;
    int mapMode_ = MM_TEXT;
    LogFont font_;
    PenSpec pen_;
    unsigned align_ = TA_LEFT | TA_TOP;
    int bkMode_ = OPAQUE;
    ColorRef textColor_ = 0;
    ColorRef bkColor_ = 0xFFFFFF;
    QPoint position_; // current position of MoveTo/LineTo, logical
};

} // namespace platqt
