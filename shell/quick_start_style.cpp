/*
 * Puts off loading the two tool bar extension icons until one is drawn or measured. The style
 * answers a request for them with an icon whose engine holds just the base style and the icon's
 * number; the engine's first drawing or size call fetches the real icon and keeps it for later
 * ones.
 */
#include "quick_start_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace shell {
namespace {

// A standard icon of a style, asked of the style the first time it is drawn or measured.
class StandardIconWhenDrawn : public QIconEngine {
public:
    StandardIconWhenDrawn(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new StandardIconWhenDrawn(style_, which_); }

private:
    const QIcon& icon()
    {
        if (!read_) {
            // Set even if the style is gone: the icon then stays empty.
            read_ = true;
            if (style_)
                icon_ = style_->standardIcon(which_);
        }
        return icon_;
    }

    // An icon can outlive the style; this then reads null instead of pointing at a destroyed
    // object.
    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool read_ = false;
};

} // namespace

QuickStartStyle::QuickStartStyle() : QProxyStyle(QApplication::style()->name())
{
}

QIcon QuickStartStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    // The engine must ask the base style: this one would answer with another deferred icon, and
    // drawing it would recurse without end.
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
        return QIcon(new StandardIconWhenDrawn(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}

} // namespace shell
