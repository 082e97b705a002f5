// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <Qt>

// How the session writes texts and keys into its log and its failure messages.

// A text as it can be read in a log: printable ASCII as it is, everything else as \uXXXX, long
// texts cut short.
QString readable(const QString& text, qsizetype limit = 48);

// A key with its modifiers as a user would name it ("Ctrl+Shift+Z").
QString keyName(Qt::Key key, Qt::KeyboardModifiers modifiers);
