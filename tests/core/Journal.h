#pragma once

#include <string>
#include <vector>

// A bus listener that writes "<name>.<method>" into a shared journal.
class Journal {
public:
    Journal(std::vector<std::string>& lines, std::string name) : lines_(lines), name_(std::move(name)) {}

    void A() { lines_.push_back(name_ + ".A"); }
    void B() { lines_.push_back(name_ + ".B"); }
    void C() const { lines_.push_back(name_ + ".C"); }

private:
    std::vector<std::string>& lines_;
    std::string name_;
};
