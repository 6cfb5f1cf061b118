#pragma once

#include <array>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "document/PreviousResultsPrompt.h"
#include "document/ResultsRows.h"
#include "engine/StringList.h"
#include "engine/Target.h"
#include "platform/FileSystem.h"
#include "platform/Profile.h"
#include "support/MemoryFileSystem.h"

namespace docsupport {

// Passes every call on to another profile and logs it, so tests see which keys were read
// and written in which order.
class RecordingProfile : public Profile {
  public:
    explicit RecordingProfile(Profile& inner) : inner_(inner) {}

    int GetProfileInt(std::string_view section, std::string_view key, int def) override {
        log.push_back("int " + std::string(section) + "/" + std::string(key));
        return inner_.GetProfileInt(section, key, def);
    }
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view def) override {
        log.push_back("str " + std::string(section) + "/" + std::string(key));
        return inner_.GetProfileString(section, key, def);
    }
    bool WriteProfileString(std::string_view section, std::string_view key,
                            std::string_view value) override {
        log.push_back("put " + std::string(section) + "/" + std::string(key) + "=" +
                      std::string(value));
        return inner_.WriteProfileString(section, key, value);
    }
    bool DeleteProfileSection(std::string_view section) override {
        log.push_back("del " + std::string(section));
        return inner_.DeleteProfileSection(section);
    }
    void BeginUpdate() override {
        log.push_back("begin");
        inner_.BeginUpdate();
    }
    bool EndUpdate() override {
        log.push_back("end");
        return inner_.EndUpdate();
    }

    std::vector<std::string> log;

  private:
    Profile& inner_;
};

// Answers with a fixed code and counts how often it was asked.
class FakePrompt : public PreviousResultsPrompt {
  public:
    explicit FakePrompt(int answer) : answer(answer) {}
    int Ask() override {
        ++calls;
        return answer;
    }
    int answer;
    int calls = 0;
};

// Rows of a results list: one group per row, made from its key, count and size; handed on as
// the ResultsRows it holds.
class FakeRows {
  public:
    struct Row {
        std::string key;
        std::int32_t count;
        std::uint64_t size;
    };
    FakeRows(std::array<int, 3> order, const std::vector<Row>& rows, bool readable = true) {
        if (readable) rows_.order = order;
        for (const Row& row : rows) {
            CTarget& group = groups_.emplace_back(row.key);
            group.count = row.count;
            group.size = row.size;
            rows_.groups.push_back(&group);
        }
    }
    FakeRows(const FakeRows&) = delete;
    FakeRows& operator=(const FakeRows&) = delete;

    operator const ResultsRows&() const { return rows_; }

  private:
    std::deque<CTarget> groups_;
    ResultsRows rows_;
};

// The list as one text, "a|b|c", for readable comparisons.
inline std::string Join(const StringList& list) {
    std::string out;
    for (const std::string& s : list) {
        if (!out.empty()) out += '|';
        out += s;
    }
    return out;
}

}  // namespace docsupport
