/*
 * Sits as a proxy over the application's style and hands back lazy icons for the standard pixmaps
 * that IsDeferred lists, while every other standard icon goes straight to the base style.
 * InstallLazyIconStyle wraps a fresh copy of the current style, made by its name.
 */
#include "core/ui/lazyiconstyle.h"

#include "core/ui/lazyicon.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <optional>

bool TLazyIconStyle::IsDeferred(StandardPixmap icon)
{
    switch (icon) {
    case SP_TitleBarMenuButton:
    case SP_TitleBarMinButton:
    case SP_TitleBarMaxButton:
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_TitleBarShadeButton:
    case SP_TitleBarUnshadeButton:
    case SP_TitleBarContextHelpButton:
    case SP_DockWidgetCloseButton:
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
        return true;
    default:
        return false;
    }
}

QIcon TLazyIconStyle::standardIcon(
    StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (!IsDeferred(icon))
        return QProxyStyle::standardIcon(icon, option, widget);
    // The base style reads the layout direction from the option, else from the
    // application: the option is kept as it is now (its common part is all it reads).
    std::optional<QStyleOption> kept;
    // The option is copied, because the caller's pointer may be gone by the time the icon is first
    // drawn.
    if (option)
        kept = *option;
    const QPointer<const QWidget> asker(widget);
    // Guarded pointers let the maker notice destruction before first use: a destroyed style gives
    // a null icon, and a destroyed widget is passed on as null.
    const QPointer<const TLazyIconStyle> self(this);
    return LazyIcon([self, icon, kept, asker]() -> QIcon {
        if (!self)
            return QIcon();
        return self->QProxyStyle::standardIcon(icon, kept ? &*kept : nullptr, asker.data());
    });
}

void InstallLazyIconStyle()
{
    if (QStyle *base = QStyleFactory::create(QApplication::style()->name()))
        QApplication::setStyle(new TLazyIconStyle(base));
}
