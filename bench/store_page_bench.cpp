// How long the version check takes on a store page. Pages of several megabytes
// are usual; the scan must stay a few milliseconds on a phone.
#include <benchmark/benchmark.h>

#include <regex>
#include <string>

#include "services/net/StorePage.h"

namespace {

// A page of about bytes: many data blocks without the marker, then the marked one.
std::string Page(size_t bytes) {
    std::string page = "<html><head><script>";
    const std::string filler =
        "AF_initDataCallback({key: 'ds:1', hash: '7', data:[[null,[[\"x\",\"y\"]],[1,2,3]], sideChannel: "
        "{}});\n";
    while (page.size() + filler.size() < bytes) {
        page += filler;
    }
    page += "AF_initDataCallback({key: 'ds:5', data:[[[\"2.31\"]],[\"包含廣告\"]]});</script></html>";
    return page;
}

void BM_StorePageScan(benchmark::State& state) {
    const std::string page = Page(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(services::StorePage::FindVersion(page));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_StorePageScan)->Arg(50 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

// The same two patterns through std::regex, for comparison on a small page only:
// on megabytes it takes seconds and may exhaust the stack.
void BM_StorePageRegex(benchmark::State& state) {
    const std::string page = Page(static_cast<size_t>(state.range(0)));
    const std::regex block("AF_initDataCallback\\((.*?)\\)");
    const std::regex version("\\[\\[\\[\"\\d+\\.\\d+\"\\]\\],");
    for (auto _ : state) {
        std::string found;
        for (auto it = std::sregex_iterator(page.begin(), page.end(), block); it != std::sregex_iterator();
             ++it) {
            const std::string text = (*it)[1].str();
            std::smatch m;
            if (text.find("包含廣告") != std::string::npos && std::regex_search(text, m, version)) {
                found = m.str();
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_StorePageRegex)->Arg(50 << 10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
