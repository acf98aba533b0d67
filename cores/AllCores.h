#pragma once
// Every core of the core list, family after family in the order of the shape list, read from one
// load of the file (the picker reads one family per load).

#include "cores/CoreList.h"
#include "cores/PickedCore.h"

#include <string>
#include <vector>

namespace cores {

// The rows of every family of `cells`, as the picker would list them.
std::vector<PickedCore> ReadAllCores(const CellSource& cells, MessageSink& sink);

// Loads "CoreList.xls" from `path` once and reads every family; a file that cannot be loaded shows
// "错误:没有找到磁芯数据表!" and gives no cores.
std::vector<PickedCore> LoadAllCores(MessageSink& sink, const std::string& path = kCoreListFile);

// A table of one row holding `core` as the picker lists it (the texts, the seven numbers and their
// display strings), so that it is handed over by the picker's own rule.
CoreTable OneRowTable(const PickedCore& core);

} // namespace cores
