#pragma once

#include <functional>
#include <string>
#include <vector>

#include "widgets/Choosers.h"

// Choosers that answer as the test says and count how often each was asked.
struct FakeChoosers : Choosers {
    std::function<std::string()> folder;                               // unset: nothing chosen
    std::function<std::string()> saveName;                             // unset: cancelled
    std::function<bool(const std::string& path)> opener;               // unset: opened
    std::function<std::string(const std::string& suffix)> exportName;  // unset: cancelled
    int folderAsks = 0, saveNameAsks = 0;
    std::vector<std::string> exportSuffixes;              // the types asked for, in order
    std::vector<std::vector<std::string>> shownInFolder;  // each ShowInFolder's paths

    std::string ChooseFolder(QWidget*) override {
        ++folderAsks;
        return folder ? folder() : std::string();
    }
    std::string ChooseSaveName(QWidget*) override {
        ++saveNameAsks;
        return saveName ? saveName() : std::string();
    }
    bool OpenFile(const std::string& path) override { return opener ? opener(path) : true; }
    bool ShowInFolder(const std::vector<std::string>& paths) override {
        shownInFolder.push_back(paths);
        return true;
    }
    std::string ChooseExportName(QWidget*, const std::string& suffix) override {
        exportSuffixes.push_back(suffix);
        return exportName ? exportName(suffix) : std::string();
    }
};
