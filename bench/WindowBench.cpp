// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The search and the name list on the real window, against their floors: a single lookup of the
// name in a hash table, and QComboBox::addItems of the same names in one call.

#include "Elenco.h"
#include "FilledTable.h"
#include "Form1.h"
#include "NameList.h"
#include "NameRecord.h"
#include "WindowSize.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

Form1& window()
{
    static Form1* form = new Form1;
    return *form;
}

// A control of the window by its object name, the name of its member in Form1 ("Combo2" ...).
template <typename Control> Control* control(const char* name)
{
    auto* found = window().findChild<Control*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!found)
        std::abort();
    return found;
}

QString text(int which)
{
    switch (which) {
    case 0:
        return QStringLiteral("zoe"); // a hit at the last index
    case 1:
        return QStringLiteral("Ugolino"); // a miss
    default:
        return QString(32767, u'z');
    }
}

void BM_FindName(benchmark::State& state)
{
    Form1& form = window();
    control<QLineEdit>("NomeT")->setText(text(int(state.range(0))));
    for (auto _ : state)
        form.FindName();
    // A hit expands the window; a miss leaves it collapsed.
    const int expected =
        state.range(0) == 0 ? windowsize::ExpandedHeight : windowsize::CollapsedHeight;
    if (form.outerHeight() != expected)
        state.SkipWithError("unexpected search result");
}

void BM_FindName_Floor(benchmark::State& state)
{
    QHash<QString, int> index;
    for (int i = Elenco::LastIndex; i >= 0; --i)
        index.insert(NameRecord(filledTable().at(i)).name().toString().toUpper(), i);
    const QString key = text(int(state.range(0))).toUpper();
    for (auto _ : state)
        benchmark::DoNotOptimize(index.constFind(key));
}

const char16_t* const Filters[] = {u"M/F", u"M", u"F"};
const int ListSizes[] = {997, 476, 521};

void BM_FillNameList(benchmark::State& state)
{
    Form1& form = window();
    QComboBox* filter = control<QComboBox>("Combo1");
    filter->setEditText(QString::fromUtf16(Filters[state.range(0)]));
    for (auto _ : state)
        form.FillNameList();
    if (control<QComboBox>("Combo2")->count() != ListSizes[state.range(0)])
        state.SkipWithError("unexpected list size");
    filter->setEditText(QStringLiteral("M/F"));
}

void BM_FillNameList_Floor(benchmark::State& state)
{
    QComboBox combo;
    combo.setEditable(true);
    const QStringList names = lookup::namesForFilter(Filters[state.range(0)], filledTable());
    for (auto _ : state) {
        combo.clear();
        combo.addItems(names);
    }
}

} // namespace

BENCHMARK(BM_FindName)->DenseRange(0, 2);
BENCHMARK(BM_FindName_Floor)->DenseRange(0, 2);
BENCHMARK(BM_FillNameList)->DenseRange(0, 2);
BENCHMARK(BM_FillNameList_Floor)->DenseRange(0, 2);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
