// Checking what the simulated device recorded while a test acted.
#ifndef CE_TESTS_SIMRECORDS_H
#define CE_TESTS_SIMRECORDS_H

#include "SimState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The records appended while `action` ran.
template <typename Action>
std::vector<simstate::Record> RecordsOf(Action action)
{
    size_t before = simstate::ReadRecords().size();
    action();
    std::vector<simstate::Record> all = simstate::ReadRecords();
    return std::vector<simstate::Record>(all.begin() + std::min(before, all.size()), all.end());
}

testing::AssertionResult Recorded(const std::vector<simstate::Record> &records,
                                  const std::wstring &kind, const std::wstring &detail);

#endif
