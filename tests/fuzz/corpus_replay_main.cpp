// Runs a fuzz target over its seed corpus without the fuzzer: every file
// named, or every file in every folder named, goes once through
// LLVMFuzzerTestOneInput. A broken promise aborts, so the test fails with the
// target's message; the sanitizers of the build watch the rest.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz_support.h"

namespace {

bool RunFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
        return false;
    }
    const std::vector<char> arrBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::printf("%s (%zu bytes)\n", path.string().c_str(), arrBytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(arrBytes.data()), arrBytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> arrFiles;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) arrFiles.push_back(entry.path());
        } else {
            arrFiles.push_back(path);
        }
    }
    std::sort(arrFiles.begin(), arrFiles.end());
    if (arrFiles.empty()) {
        std::fprintf(stderr, "no seed files\n");
        return 1;
    }
    int nFailed = 0;
    for (const auto& path : arrFiles)
        if (!RunFile(path)) ++nFailed;
    std::printf("%zu seeds replayed\n", arrFiles.size() - static_cast<size_t>(nFailed));
    return nFailed == 0 ? 0 : 1;
}
