// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Costs of the search and of the name list on the real table. The search's cost must grow with
// the table and with the typed text, never with their product.

#include "Elenco.h"
#include "FilledTable.h"
#include "NameList.h"
#include "NameSearch.h"

#include <benchmark/benchmark.h>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Searches for the text over and over; the text must give the expected record, or none.
void searchFor(benchmark::State& state, const QString& text, std::optional<int> expected)
{
    std::optional<int> found;
    for (auto _ : state) {
        found = lookup::findRecord(filledTable(), text);
        benchmark::DoNotOptimize(found);
    }
    if (found != expected)
        state.SkipWithError("unexpected search result");
    state.SetComplexityN(text.size());
}

void BM_FindRecord_HitFirst(benchmark::State& state)
{
    searchFor(state, u"abigail"_s, 0);
}
void BM_FindRecord_HitLast(benchmark::State& state)
{
    searchFor(state, u"ZOE"_s, Elenco::LastIndex);
}
void BM_FindRecord_Miss(benchmark::State& state)
{
    searchFor(state, u"Ugolino"_s, std::nullopt);
}
void BM_FindRecord_Empty(benchmark::State& state)
{
    searchFor(state, QString(), std::nullopt);
}

// Texts that begin like a stored name and go on for the given length: each record that shares
// the first letter is compared, so a cost that multiplied the two would show here.
void BM_FindRecord_LongText(benchmark::State& state)
{
    QString text = u"Zoe"_s;
    text += QString(state.range(0) - text.size(), u'z');
    searchFor(state, text, std::nullopt);
}

void listFor(benchmark::State& state, QStringView filter, qsizetype expected)
{
    qsizetype count = 0;
    for (auto _ : state) {
        const QStringList names = lookup::namesForFilter(filter, filledTable());
        count = names.size();
        benchmark::DoNotOptimize(names.constData());
    }
    if (count != expected)
        state.SkipWithError("unexpected list size");
}

void BM_NamesForFilter_All(benchmark::State& state)
{
    listFor(state, u"M/F", 997);
}
void BM_NamesForFilter_Male(benchmark::State& state)
{
    listFor(state, u"M", 476);
}
void BM_NamesForFilter_Female(benchmark::State& state)
{
    listFor(state, u"F", 521);
}

} // namespace

BENCHMARK(BM_FindRecord_HitFirst);
BENCHMARK(BM_FindRecord_HitLast);
BENCHMARK(BM_FindRecord_Miss);
BENCHMARK(BM_FindRecord_Empty);
BENCHMARK(BM_FindRecord_LongText)->RangeMultiplier(8)->Range(8, 32767)->Arg(32767)->Complexity();
BENCHMARK(BM_NamesForFilter_All);
BENCHMARK(BM_NamesForFilter_Male);
BENCHMARK(BM_NamesForFilter_Female);
