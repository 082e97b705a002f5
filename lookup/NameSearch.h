// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Elenco;
class SearchView;

// The lookup behind "Trova": finds the first record whose name equals the typed text apart from
// case, lays its seven fields out into the slots and sizes the window for a hit or a miss.
void FindName(const Elenco& elenco, SearchView& view);
