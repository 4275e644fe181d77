// Times fill_channel_tree() on a fresh QTreeWidget, over and over, and prints
// one line: "rows=N runs=N median_ms=X min_ms=X max_ms=X".
//
// Usage: tree_fill_bench [RUNS]
//        tree_fill_bench --rows   prints the channel list instead, one line a row
//                                 in tree order: "level number" (number 0: a group)

#include "channel_directory.h"
#include "channel_tree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int print_rows()
{
    for (std::size_t position = 0; position < ChannelDirectory::row_count(); ++position) {
        const ChannelEntry &row = ChannelDirectory::row(position);
        std::printf("%d %d\n", row.level, row.number);
    }
    return 0;
}

int count_rows(QTreeWidget *tree)
{
    int rows = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++rows;
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.value(1) == QStringLiteral("--rows"))
        return print_rows();
    const int runs = std::max(1, arguments.value(1, QStringLiteral("200")).toInt());

    constexpr int kWarmUp = 5;
    std::vector<double> milliseconds;
    int rows = 0;
    for (int run = 0; run < kWarmUp + runs; ++run) {
        QTreeWidget tree;
        tree.setHeaderHidden(true);
        QElapsedTimer timer;
        timer.start();
        fill_channel_tree(&tree);
        const qint64 elapsed = timer.nsecsElapsed();
        if (run >= kWarmUp)
            milliseconds.push_back(double(elapsed) / 1e6);
        rows = count_rows(&tree);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t n = milliseconds.size();
    const double median =
        n % 2 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2;
    std::printf("rows=%d runs=%zu median_ms=%.3f min_ms=%.3f max_ms=%.3f\n", rows, n, median,
                milliseconds.front(), milliseconds.back());
    return 0;
}
