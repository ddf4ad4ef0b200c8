#pragma once
// Icons made the first time they are drawn. Making an icon can cost more than drawing it:
// a picture file makes Qt load every image-format plugin it has (each is asked whether it
// reads the format), and an SVG file is parsed whole. The main window's icons are not
// drawn before it is on the screen, so they are made after that.
// Until it is made, a lazy icon tells that it is not null (it stands for an icon that
// exists); every other question (size, pixmap, name) makes it.

#include <QIcon>
#include <QString>

#include <functional>

// The icon make() gives, made on first use.
QIcon LazyIcon(std::function<QIcon()> make);
// The icon of an image file (a ":/" resource or a path), read on first use; a null icon
// when there is no such file.
QIcon LazyFileIcon(const QString &fileName);
