#pragma once

#include <functional>
#include <string>

#include "widgets/Choosers.h"

// Choosers that answer as the test says and count how often each was asked.
struct FakeChoosers : Choosers {
    std::function<std::string()> folder;                  // unset: nothing chosen
    std::function<std::string()> saveName;                // unset: cancelled
    std::function<bool(const std::string& path)> opener;  // unset: opened
    int folderAsks = 0, saveNameAsks = 0;

    std::string ChooseFolder(QWidget*) override {
        ++folderAsks;
        return folder ? folder() : std::string();
    }
    std::string ChooseSaveName(QWidget*) override {
        ++saveNameAsks;
        return saveName ? saveName() : std::string();
    }
    bool OpenFile(const std::string& path) override { return opener ? opener(path) : true; }
};
