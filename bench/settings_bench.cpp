// Times the document's save of its settings into a settings file that holds one very long line
// (another program's value), the case where every whole-file rewrite is expensive.
//
// settings_bench [MEGABYTES [RUNS [FOLDER]]]   (defaults 50, 5, the temporary folder)
//
// Each run changes every setting and the recent folders, then calls CQuenlarkDoc::SaveSettings,
// and reports the time and how many whole-file reads and writes the save made.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/QuenlarkDoc.h"
#include "platform/IniProfile.h"
#include "platform/PosixFileSystem.h"

namespace {

// The real store, counting whole-file reads and writes.
class CountingFileSystem : public PosixFileSystem {
  public:
    int reads = 0;
    int writes = 0;
    ReadResult ReadFile(const std::string& path, std::string& out) override {
        ++reads;
        return PosixFileSystem::ReadFile(path, out);
    }
    WriteFailure WriteFileAtomic(const std::string& path, std::string_view data) override {
        ++writes;
        return PosixFileSystem::WriteFileAtomic(path, data);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 50;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    std::string folder = argc > 3 ? argv[3] : std::filesystem::temp_directory_path().string();
    std::string pattern = folder + "/quenlark-settings-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = pattern + "/Quenlark.ini";
    {
        std::ofstream out(path, std::ios::binary);
        out << "[Frame Section]\r\nWidth=640\r\n[Other Program]\r\nLine=";
        out << std::string(static_cast<std::size_t>(megabytes) * 1000 * 1000, 'x') << "\r\n";
    }

    CountingFileSystem fs;
    IniProfile profile(path, fs);
    std::vector<double> seconds;
    {
        CQuenlarkDoc doc(profile, 1920);
        for (int run = 0; run < runs; ++run) {
            // Every value differs from the file's, so every key has to be written.
            doc.SaikinMax = 8 + run % 2;
            doc.SizeUnit = static_cast<ByteUnit>(run % 5);
            doc.CtlOrder = run % 2 == 0;
            doc.CtlColumn = run % 3;
            for (int i = 0; i < 3; ++i) doc.CtlColWidth[i] = 100 + run * 3 + i;
            doc.MaidoClear = run % 3;
            doc.SearchSubF = run % 2 != 0;
            for (int i = 0; i < 8; ++i) {
                doc.AddRecentFolder("/home/user/folder-" + std::to_string(run) + "-" +
                                    std::to_string(i));
            }
            fs.reads = fs.writes = 0;
            const auto start = std::chrono::steady_clock::now();
            doc.SaveSettings();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            seconds.push_back(took.count());
            std::printf("run %d: %.3f s, %d reads, %d writes of the whole file\n", run + 1,
                        took.count(), fs.reads, fs.writes);
        }
    }
    std::sort(seconds.begin(), seconds.end());
    double sum = 0;
    for (double s : seconds) sum += s;
    std::printf("%ld MB line, %d runs: mean %.3f s, median %.3f s, min %.3f s\n", megabytes, runs,
                sum / static_cast<double>(seconds.size()), seconds[seconds.size() / 2],
                seconds.front());
    std::filesystem::remove_all(pattern);
    return 0;
}
