// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SearchAnnouncer.h"

#include <QAccessible>

SearchAnnouncer::SearchAnnouncer(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void SearchAnnouncer::announce(const QString& message, const QString& details)
{
    m_message = message;
    m_details = details;
    if (!QAccessible::isActive())
        return;
    // A screen reader speaks a notification when it comes up; going down first makes the same
    // message twice in a row come up twice.
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
