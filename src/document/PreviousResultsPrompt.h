#pragma once

// Asks the user whether the results still shown are cleared before a new count or the new
// count is added to them. The window implements it with its modal prompt; tests fake it.
class PreviousResultsPrompt {
  public:
    // The answer code of the clear button.
    static constexpr int kClear = 1015;
    // The answer code of the add button.
    static constexpr int kAdd = 1016;

    virtual ~PreviousResultsPrompt() = default;

    // Shows the question modally and returns kClear, kAdd, or any other value when the user
    // closed it without choosing (the caller then counts nothing).
    virtual int Ask() = 0;
};
