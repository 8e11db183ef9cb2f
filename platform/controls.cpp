// The controls: each wraps one Qt widget placed in twips inside its container.
#include "platform/forms.h"
#include "platform/internal.h"

#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>

#include <algorithm>
#include <limits>

namespace tk {
namespace {

QFont makeFont(const Font& f)
{
    QFont font(f.name);
    font.setPointSizeF(f.size);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

short buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

short shiftOf(Qt::KeyboardModifiers m)
{
    return short((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                 (m & Qt::AltModifier ? 4 : 0));
}

// Hands a widget's presses and releases to its control. Qt delivers the
// release that ends a press to the widget that took the press, wherever the
// pointer is by then.
template <class Base> class MouseSource : public Base {
public:
    template <class... A> explicit MouseSource(A&&... args) : Base(std::forward<A>(args)...) {}
    Control* control = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        plat::detail::NotePress(e->globalPosition().toPoint());
        if (control && control->MouseDown) {
            const QPointF p = e->position();
            control->pressed(buttonOf(e->button()), shiftOf(e->modifiers()),
                             float(p.x() * TwipsPerPixel), float(p.y() * TwipsPerPixel));
            e->accept();
            return;
        }
        Base::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (control && control->MouseUp) {
            const QPointF p = e->position();
            control->released(buttonOf(e->button()), shiftOf(e->modifiers()),
                              float(p.x() * TwipsPerPixel), float(p.y() * TwipsPerPixel));
            e->accept();
            return;
        }
        Base::mouseReleaseEvent(e);
    }
};

// A press on a control with a mouse-down handler is taken by that control,
// so the container underneath never sees it.
class PlainWidget : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> paint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (paint) {
            QPainter p(this);
            paint(p);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Image controls and labels take the press even without a handler,
        // as a windowless control in front of its container does.
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Breaks the caption at blanks to fit the label's width. Qt measures
    // text in fractions of a pixel where the classic toolkit counted whole
    // pixels, so a caption that overshoots the width by less than one pixel
    // still counts as fitting.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRectF(0, 0, width() + 0.999, height()), int(Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop),
                   text());
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

// A multi-line text box that keeps its text exactly as set. The document it
// shows has one block per line: each CR LF pair becomes a block break, and a
// character the document would also take for a break (a lone CR or LF, a
// paragraph separator) shows as U+FFFD, so that every shown position maps
// back to one place in the kept text. A copy gives the kept text of the
// selection, CR LF line ends and all.
//
// A read-only box also breaks a very long line into blocks of a few
// thousand characters: the box wraps long lines anyway, and Qt lays out a
// block as a whole, which for a line of megabytes takes minutes. These soft
// breaks stand for no character of the kept text.
class MultiLineEdit final : public QPlainTextEdit {
public:
    static constexpr qsizetype SoftLineLimit = 4096;

    explicit MultiLineEdit(QWidget* parent) : QPlainTextEdit(parent)
    {
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (!pushing_) { // typed by the user into a box that is not locked
                kept_ = toPlainText();
                kept_.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
                hardBreaks_.clear();
                softBreaks_.clear();
                dirty_ = true;
            }
        });
    }

    void setKeptText(const QString& text)
    {
        kept_ = text;
        dirty_ = true;
        if (isVisible())
            push();
    }
    const QString& keptText() const { return kept_; }

protected:
    void showEvent(QShowEvent* e) override
    {
        if (dirty_)
            push();
        QPlainTextEdit::showEvent(e);
    }

    QMimeData* createMimeDataFromSelection() const override
    {
        const QTextCursor c = textCursor();
        const qsizetype from = toKept(c.selectionStart());
        const qsizetype to = toKept(c.selectionEnd());
        auto* data = new QMimeData;
        data->setText(kept_.mid(from, to - from));
        return data;
    }

private:
    static qsizetype before(const std::vector<int>& breaks, int position)
    {
        return std::lower_bound(breaks.begin(), breaks.end(), position) - breaks.begin();
    }

    // A hard break is one shown character for two kept ones, a soft break
    // one shown character for none.
    qsizetype toKept(int position) const
    {
        return qsizetype(position) + before(hardBreaks_, position) - before(softBreaks_, position);
    }

    void push()
    {
        QString shown;
        shown.reserve(kept_.size() + kept_.size() / SoftLineLimit + 1);
        hardBreaks_.clear();
        softBreaks_.clear();
        const bool soft = isReadOnly();
        const qsizetype n = kept_.size();
        const QChar* s = kept_.constData();
        qsizetype line = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i].unicode();
            if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
                hardBreaks_.push_back(int(shown.size()));
                shown.append(QLatin1Char('\n'));
                ++i;
                line = 0;
                continue;
            }
            if (soft && line >= SoftLineLimit && !s[i].isLowSurrogate()) {
                softBreaks_.push_back(int(shown.size()));
                shown.append(QLatin1Char('\n'));
                line = 0;
            }
            if (c == u'\r' || c == u'\n' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1)
                shown.append(QChar(0xFFFD));
            else
                shown.append(s[i]);
            ++line;
        }
        pushing_ = true;
        setPlainText(shown);
        pushing_ = false;
        dirty_ = false;
    }

    QString kept_;
    std::vector<int> hardBreaks_; // shown positions of the breaks for CR LF
    std::vector<int> softBreaks_; // shown positions of the breaks in long lines
    bool dirty_ = false;
    bool pushing_ = false;
};

void place(QWidget* w, const Rect& r)
{
    w->setGeometry(ToPixels(r.left), ToPixels(r.top), ToPixels(r.width), ToPixels(r.height));
}

} // namespace

// ---- Pictures -----------------------------------------------------------

PictureData::PictureData(QImage image) : size_(image.size()), image_(std::move(image)), decoded_(true) {}

PictureData::PictureData(const QString& path) : path_(path), size_(QImageReader(path).size()), decoded_(false) {}

const QImage& PictureData::image() const
{
    if (!decoded_) {
        // Decoded once per path and shared underneath: QImage data is
        // implicitly shared, so every picture object of one file holds the
        // same pixels.
        static QHash<QString, QImage> decoded;
        auto it = decoded.find(path_);
        if (it == decoded.end()) {
            QImage image(path_);
            if (image.format() != QImage::Format_RGB32 && !image.hasAlphaChannel())
                image = image.convertToFormat(QImage::Format_RGB32);
            it = decoded.insert(path_, image);
        }
        image_ = *it;
        decoded_ = true;
    }
    return image_;
}

Picture LoadPicture(const QString& path) { return std::make_shared<PictureData>(path); }

// ---- Control -------------------------------------------------------------

Control::Control(QWidget* widget, const Rect& rect, short tabIndex)
    : widget_(widget), tabIndex_(tabIndex)
{
    place(widget_, rect);
    widget_->show();
}

Control::~Control() { delete widget_; }

int Control::Left() const { return ToTwips(widget_->x()); }
int Control::Top() const { return ToTwips(widget_->y()); }
int Control::Width() const { return ToTwips(widget_->width()); }
int Control::Height() const { return ToTwips(widget_->height()); }
void Control::setWidth(int twips) { widget_->resize(ToPixels(twips), widget_->height()); }
void Control::setHeight(int twips) { widget_->resize(widget_->width(), ToPixels(twips)); }
void Control::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

void Control::pressed(short button, short shift, float x, float y)
{
    if (MouseDown)
        MouseDown(button, shift, x, y);
}

void Control::released(short button, short shift, float x, float y)
{
    if (MouseUp)
        MouseUp(button, shift, x, y);
}

// ---- PictureBox ------------------------------------------------------------

namespace {
class PictureBoxWidget final : public MouseSource<PlainWidget> {
public:
    using MouseSource::MouseSource;
    int border = 0;
    const QImage* pixels = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (pixels)
            p.drawImage(border, border, *pixels);
        if (border > 0) {
            p.setPen(palette().color(QPalette::Dark));
            p.drawRect(0, 0, width() - 1, height() - 1);
            p.setPen(palette().color(QPalette::Shadow));
            p.drawRect(1, 1, width() - 3, height() - 3);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        setFocus(Qt::MouseFocusReason);
        MouseSource::mousePressEvent(e);
    }
};
} // namespace

PictureBox::PictureBox(Container& parent, const PictureBoxDesign& design)
    : Control(new PictureBoxWidget(parent.surface()), design.rect, design.tabIndex),
      picture_(design.picture), inner_(new QWidget(widget_)), borderStyle_(design.borderStyle)
{
    auto* w = static_cast<PictureBoxWidget*>(widget_);
    w->control = this;
    // A press on the box itself gives it the focus (see mousePressEvent);
    // one on a label or an image control in it does not: those controls
    // take no focus, and the control that has it keeps it.
    w->setFocusPolicy(design.tabStop ? Qt::TabFocus : Qt::NoFocus);
    dc_ = plat::detail::RegisterSurface(&pixels_);
    relayout();
}

PictureBox::~PictureBox() { plat::detail::ReleaseSurface(dc_); }

int PictureBox::border() const { return borderStyle_ == BorderStyle::FixedSingle ? 2 : 0; }

QWidget* PictureBox::surface() const { return inner_; }

void PictureBox::setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
void PictureBox::setAutoRedraw(bool on) { autoRedraw_ = on; }

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    relayout();
}

void PictureBox::setBorderStyle(BorderStyle style)
{
    borderStyle_ = style;
    relayout();
}

void PictureBox::setPicture(Picture picture)
{
    picture_ = std::move(picture);
    relayout();
}

void PictureBox::setWidth(int twips)
{
    if (!autoSize_)
        Control::setWidth(twips);
    relayout();
}

void PictureBox::setHeight(int twips)
{
    if (!autoSize_)
        Control::setHeight(twips);
    relayout();
}

float PictureBox::ScaleWidth() const
{
    const int px = inner_->width();
    return scaleMode_ == ScaleMode::Pixel ? float(px) : float(ToTwips(px));
}

float PictureBox::ScaleHeight() const
{
    const int px = inner_->height();
    return scaleMode_ == ScaleMode::Pixel ? float(px) : float(ToTwips(px));
}

void PictureBox::relayout()
{
    const int b = border();
    if (autoSize_) {
        const int pw = picture_ ? picture_->width() : 0;
        const int ph = picture_ ? picture_->height() : 0;
        widget_->resize(pw + 2 * b, ph + 2 * b);
    }
    inner_->setGeometry(b, b, std::max(0, widget_->width() - 2 * b), std::max(0, widget_->height() - 2 * b));
    static_cast<PictureBoxWidget*>(widget_)->border = b;
    redrawSurface();
}

void PictureBox::redrawSurface()
{
    const QSize size = inner_->size();
    const QImage* source = picture_ ? &picture_->image() : nullptr;
    if (source && source->size() == size && source->format() == QImage::Format_RGB32) {
        pixels_ = *source; // shares the decoded picture: nothing is copied
    } else {
        QImage surface(size, QImage::Format_RGB32);
        surface.fill(widget_->palette().color(QPalette::Button));
        if (source) {
            QPainter p(&surface);
            p.drawImage(0, 0, *source);
        }
        pixels_ = std::move(surface);
    }
    plat::detail::UpdateSurface(dc_, &pixels_);
    static_cast<PictureBoxWidget*>(widget_)->pixels = &pixels_;
    widget_->update();
}

// ---- Image ------------------------------------------------------------------

namespace {
class ImageWidget final : public MouseSource<PlainWidget> {
public:
    using MouseSource::MouseSource;
};
} // namespace

Image::Image(Container& parent, const ImageDesign& design)
    : Control(new ImageWidget(parent.surface()), design.rect, 0), stretch_(design.stretch)
{
    auto* w = static_cast<ImageWidget*>(widget_);
    w->control = this;
    w->setFocusPolicy(Qt::NoFocus);
    w->paint = [this](QPainter& p) {
        if (!picture_)
            return;
        if (stretch_)
            p.drawImage(widget_->rect(), picture_->image());
        else
            p.drawImage(0, 0, picture_->image());
    };
    setPicture(design.picture);
}

void Image::setPicture(Picture picture)
{
    picture_ = std::move(picture);
    if (!stretch_ && picture_)
        widget_->resize(picture_->width(), picture_->height());
    widget_->update();
}

// ---- Label ------------------------------------------------------------------

namespace {
using LabelSource = MouseSource<LabelWidget>;
}

Label::Label(Container& parent, const LabelDesign& design)
    : Control(new LabelSource(parent.surface()), design.rect, design.tabIndex)
{
    auto* w = static_cast<LabelSource*>(widget_);
    w->control = this;
    w->setFocusPolicy(Qt::NoFocus);
    w->setTextFormat(Qt::PlainText);
    w->setWordWrap(true);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w->setAutoFillBackground(false);
    w->setFont(makeFont(design.font));
    w->setText(design.caption);
}

QString Label::Caption() const { return static_cast<QLabel*>(widget_)->text(); }
void Label::setCaption(const QString& caption) { static_cast<QLabel*>(widget_)->setText(caption); }

// ---- TextBox ----------------------------------------------------------------

TextBox::TextBox(Container& parent, const TextBoxDesign& design)
    : Control(design.multiLine ? static_cast<QWidget*>(new MultiLineEdit(parent.surface()))
                               : static_cast<QWidget*>(new QLineEdit(parent.surface())),
              design.rect, design.tabIndex),
      multiLine_(design.multiLine), locked_(design.locked)
{
    QPalette pal = widget_->palette();
    if (design.foreColor)
        pal.setColor(QPalette::Text, *design.foreColor);
    if (design.backColor)
        pal.setColor(QPalette::Base, *design.backColor);
    widget_->setPalette(pal);
    widget_->setFont(makeFont(design.font));
    widget_->setFocusPolicy(design.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    const Qt::Alignment align = design.alignment == Alignment::Center  ? Qt::AlignHCenter
                                : design.alignment == Alignment::Right ? Qt::AlignRight
                                                                       : Qt::AlignLeft;
    if (multiLine_) {
        auto* e = static_cast<MultiLineEdit*>(widget_);
        e->setFrameStyle(design.borderStyle == BorderStyle::None ? QFrame::NoFrame
                                                                 : (QFrame::StyledPanel | QFrame::Sunken));
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        e->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        e->setReadOnly(locked_);
        if (locked_)
            e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        e->setTabChangesFocus(true);
        e->setKeptText(design.text);
    } else {
        auto* e = static_cast<QLineEdit*>(widget_);
        e->setFrame(design.borderStyle != BorderStyle::None);
        e->setAlignment(align | Qt::AlignVCenter);
        e->setMaxLength(std::numeric_limits<int>::max());
        e->setReadOnly(locked_);
        e->setText(design.text);
        e->setCursorPosition(0); // show the start of a text wider than the box
    }
}

QString TextBox::Text() const
{
    if (multiLine_)
        return static_cast<MultiLineEdit*>(widget_)->keptText();
    return static_cast<QLineEdit*>(widget_)->text();
}

void TextBox::setText(const QString& text)
{
    if (multiLine_)
        static_cast<MultiLineEdit*>(widget_)->setKeptText(text);
    else {
        static_cast<QLineEdit*>(widget_)->setText(text);
        static_cast<QLineEdit*>(widget_)->setCursorPosition(0);
    }
}

} // namespace tk
