#pragma once
// TLazyIconStyle: the application's style with the title-bar and tool-bar extension
// icons made the first time they are drawn (see lazyicon). The menu bar, every tool bar
// and every dock panel ask the style for these icons while the main window is built, and
// the style reads them from picture files: the first one read loads every image-format
// plugin, before the window is on the screen. Only icons that do not depend on the icon
// theme are deferred: the theme may be chosen between asking and drawing.

#include <QProxyStyle>

class TLazyIconStyle : public QProxyStyle {
public:
    // Takes base over.
    explicit TLazyIconStyle(QStyle *base)
        : QProxyStyle(base)
    {
    }
    // Whether the icon is made when first drawn.
    static bool IsDeferred(StandardPixmap icon);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
};

// Makes the application's style (the platform's, or the one chosen by -style or
// QT_STYLE_OVERRIDE) a TLazyIconStyle over the same style.
void InstallLazyIconStyle();
