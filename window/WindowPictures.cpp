// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowPictures.h"

#include <QImageReader>

// The pictures live in a static library's resources; this makes sure they are linked and
// registered.
static void initResources()
{
    Q_INIT_RESOURCE(virabel);
}

namespace windowpictures {

namespace {

QImage read(const char* path, const char* format)
{
    static const bool registered = (initResources(), true);
    Q_UNUSED(registered);
    QImageReader reader(QString::fromLatin1(path), format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QPixmap sky()
{
    return QPixmap::fromImage(read(":/virabel/sky.jpg", "jpeg"));
}

QIcon icon()
{
    return QIcon(QPixmap::fromImage(read(":/virabel/virabel.png", "png")));
}

} // namespace windowpictures
