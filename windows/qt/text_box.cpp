#include "windows/qt/text_box.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

#include <bitset>
#include <cmath>
#include <future>
#include <optional>
#include <system_error>

#include "windows/qt/only_looks.h"

namespace obrisk {
namespace {

// The characters of plain ASCII that `text` holds, or none when it holds any other.
std::optional<std::bitset<128>> plainCharacters(QStringView text) {
    std::bitset<128> seen;
    for (const QChar c : text) {
        if (c < u' ' || c > u'~') return std::nullopt;
        seen.set(c.unicode());
    }
    return seen;
}

QString charactersOf(const std::bitset<128>& set) {
    QString s;
    for (char16_t c = 0; c < 128; ++c) {
        if (set.test(c)) s += QChar(c);
    }
    return s;
}

// Where `text` may be cut so that the box, holding only what follows, draws every pixel as with
// the whole text; or -1. The box shows the end of its text, scrolled by a whole number of
// pixels: each glyph lands where it would with the whole text when the part cut off advances
// by a whole number of pixels, and the box is as high when the part kept has glyphs as tall.
// It runs on a thread of its own: measuring the whole text takes as long as laying it out.
qsizetype cutFor(const QString& text, const QFont& font) {
    constexpr qsizetype kLooked = 2048;  // cuts tried: one in 64 is a whole pixel on average
    const auto all = plainCharacters(text);
    if (!all) return -1;
    const qsizetype from = text.size() - kLooked;
    const QString looked = text.mid(from);
    QTextLayout layout(looked, font);
    QTextOption option = layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().positions().size() != looked.size()) return -1;
    const QList<QPointF> x = runs.front().positions();

    const QFontMetricsF metrics(font);
    const qreal whole = metrics.horizontalAdvance(text);
    const qreal lookedWidth = metrics.horizontalAdvance(looked);
    const QFontMetrics rounded(font);
    const int height = rounded.boundingRect(charactersOf(*all)).height();
    for (qsizetype i = looked.size() - TextBox::kKept; i >= 0; --i) {
        const qreal kept = lookedWidth - x[i].x();
        const qreal cut = whole - kept;
        if (cut != std::floor(cut)) continue;
        const qsizetype at = from + i;
        const QString rest = text.mid(at);
        // The layout of what is kept is the box's own: its width must be what it is here.
        if (metrics.horizontalAdvance(rest) != kept) return -1;
        if (rounded.boundingRect(charactersOf(*plainCharacters(rest))).height() != height) {
            return -1;
        }
        return at;
    }
    return -1;
}

std::future<qsizetype> measure(const QString& text, const QFont& font) {
    try {
        return std::async(std::launch::async, [text, font] { return cutFor(text, font); });
    } catch (const std::system_error&) {
        // No thread to spare: measured here.
        std::promise<qsizetype> measured;
        measured.set_value(cutFor(text, font));
        return measured.get_future();
    }
}

}  // namespace

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    // A text put in another way replaces what was held.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (settingText_) return;
        cut_ = {};
        held_ = QString();
    });
    QAccessible::installActivationObserver(this);
}

TextBox::~TextBox() {
    QAccessible::removeActivationObserver(this);
}

void TextBox::accessibilityActiveChanged(bool active) {
    if (active) release();
}

void TextBox::setWhole(const QString& text) {
    cut_ = {};
    held_ = QString();
    const QString cut = text.left(maxLength());
    settingText_ = true;
    // A screen reader reads the box as it stands; one about is told the whole text.
    if (cut.size() > kHeldFrom && !QAccessible::isActive()) {
        held_ = cut;
        // Until it is drawn the box holds its end, while its cut is sought.
        setText(cut.right(kKept));
        cut_ = measure(cut, font());
    } else {
        setText(cut);
    }
    settingText_ = false;
}

void TextBox::settle() {
    if (!cut_.valid() || held_.isNull()) return;
    const qsizetype at = cut_.get();
    if (at < 0) {
        // Drawn whole: the paint about to come scrolls it.
        putBack();
        return;
    }
    settingText_ = true;
    setText(held_.mid(at));
    settingText_ = false;
}

QString TextBox::whole() const {
    return held_.isNull() ? text() : held_;
}

void TextBox::putBack() {
    cut_ = {};
    if (held_.isNull()) return;
    const QString whole = std::move(held_);
    held_ = QString();
    settingText_ = true;
    setText(whole);
    settingText_ = false;
}

void TextBox::release() {
    if (held_.isNull()) return;
    putBack();
    // The box scrolls where it paints: a click or a key right after must find the whole text
    // scrolled as it is shown.
    if (isVisible()) repaint();
}

bool TextBox::event(QEvent* event) {
    if (event->type() == QEvent::Paint) settle();
    if (!OnlyLooks(event->type())) release();
    return QLineEdit::event(event);
}

}  // namespace obrisk
