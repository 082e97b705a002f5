// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleFactory.h"

#include "ComplexWidgets.h"
#include "DescribedWindow.h"
#include "SearchAnnouncer.h"
#include "SimpleWidgets.h"
#include "ValueLabel.h"
#include "ValueRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QAccessibleInterface* accessibleInterfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("ValueLabel"))
        return new ValueAccessible(static_cast<ValueLabel*>(object));
    if (className == QLatin1String("SearchAnnouncer"))
        return new AnnouncerAccessible(static_cast<SearchAnnouncer*>(object));
    const DescribedWindow* described = DescribedWindow::of(object);
    if (!described)
        return nullptr;
    switch (described->kindOf(object)) {
    case DescribedWindow::Kind::Window:
        return new WindowAccessible(static_cast<QWidget*>(object));
    case DescribedWindow::Kind::ComboBox:
        return new ComboAccessible(static_cast<QComboBox*>(object));
    case DescribedWindow::Kind::LineEdit:
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    case DescribedWindow::Kind::CoveredField:
        return new CoveredFieldAccessible(static_cast<QLineEdit*>(object));
    case DescribedWindow::Kind::Rows:
        return new ValueRowsAccessible(static_cast<ValueRows*>(object));
    case DescribedWindow::Kind::Caption:
        return className == QLatin1String("QLabel")
                   ? new CaptionAccessible(static_cast<QLabel*>(object))
                   : nullptr;
    case DescribedWindow::Kind::Value:      // a ValueLabel, made above
    case DescribedWindow::Kind::Decoration: // Qt's own, which nothing reaches
        return nullptr;
    }
    return nullptr;
}
