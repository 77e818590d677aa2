#pragma once

#include <QProxyStyle>

namespace shell {

// The application's own style, except that the icon of the overflow button Qt
// gives every menu bar and tool bar as it is made is read only once drawn. Qt
// identifies that icon's file by asking every image plugin, which loads them all
// (the JPEG reader among them) before the frame can first paint; the button shows
// only on a window too narrow for its menus.
class QuickStartStyle : public QProxyStyle {
public:
    // Over a new instance of the application's style as it stands (the platform's,
    // or the one QT_STYLE_OVERRIDE names).
    QuickStartStyle();
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace shell
