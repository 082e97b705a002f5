// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

// What a search found, told to assistive technology and to nobody else: a notification that a
// screen reader speaks as soon as it comes, without the user moving. The widget never shows and
// takes neither the focus nor the mouse; only its accessible interface is seen, as a
// notification named by the message, with the details as its description.
class SearchAnnouncer : public QWidget
{
    Q_OBJECT

public:
    explicit SearchAnnouncer(QWidget* parent);

    // Replaces what the notification says and tells assistive technology that it has come up.
    void announce(const QString& message, const QString& details);

    QString message() const { return m_message; }
    QString details() const { return m_details; }

private:
    QString m_message;
    QString m_details;
};
