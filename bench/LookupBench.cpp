// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Costs of the search and of the name list on the real table. The search's cost must grow with
// the table and with the typed text, never with their product.

#include "Elenco.h"
#include "FilledTable.h"
#include "NameList.h"
#include "NameSearch.h"
#include "SearchView.h"

#include <benchmark/benchmark.h>

namespace {

class BenchSearchView : public SearchView
{
public:
    explicit BenchSearchView(QString text) : typed(std::move(text)) {}

    QString typed;
    QString captions[kSlotCount];
    int height = 0;

    QString nameText() const override { return typed; }
    QString slotCaption(int slot) const override { return captions[slot]; }
    void setSlotCaption(int slot, const QString& caption) override { captions[slot] = caption; }
    void setOuterWidth(int) override {}
    void setOuterHeight(int twips) override { height = twips; }
    void markOverflow() override {}
};

void searchFor(benchmark::State& state, const QString& text, int expectedHeight)
{
    BenchSearchView view(text);
    for (auto _ : state) {
        FindName(filledTable(), view);
        benchmark::DoNotOptimize(view.captions);
    }
    if (view.height != expectedHeight)
        state.SkipWithError("unexpected search result");
    state.SetComplexityN(text.size());
}

void BM_FindName_HitFirst(benchmark::State& state)
{
    searchFor(state, u"abigail"_qs, 2565);
}
void BM_FindName_HitLast(benchmark::State& state)
{
    searchFor(state, u"ZOE"_qs, 2565);
}
void BM_FindName_Miss(benchmark::State& state)
{
    searchFor(state, u"Ugolino"_qs, 960);
}
void BM_FindName_Empty(benchmark::State& state)
{
    searchFor(state, QString(), 960);
}

// Texts that begin like a stored name and go on for the given length: each record that shares
// the first letter is compared, so a cost that multiplied the two would show here.
void BM_FindName_LongText(benchmark::State& state)
{
    QString text = u"Zoe"_qs;
    text += QString(state.range(0) - text.size(), u'z');
    searchFor(state, text, 960);
}

void listFor(benchmark::State& state, QStringView filter, qsizetype expected)
{
    qsizetype count = 0;
    for (auto _ : state) {
        const QStringList names = NamesForFilter(filter, filledTable());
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

BENCHMARK(BM_FindName_HitFirst);
BENCHMARK(BM_FindName_HitLast);
BENCHMARK(BM_FindName_Miss);
BENCHMARK(BM_FindName_Empty);
BENCHMARK(BM_FindName_LongText)->RangeMultiplier(8)->Range(8, 32767)->Arg(32767)->Complexity();
BENCHMARK(BM_NamesForFilter_All);
BENCHMARK(BM_NamesForFilter_Male);
BENCHMARK(BM_NamesForFilter_Female);
