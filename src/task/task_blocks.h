// Where the task objects live (task_blocks.cpp): groups of task objects side
// by side. The objects themselves are made and deleted by the class's own
// operator new (std::nothrow) and operator delete.
#pragma once

namespace pov_task {

// How many groups hold task objects now; 0 once every task is deleted, and
// always 0 under the address sanitizer, where each task is a block of its own.
int TaskGroupCount() noexcept;

}  // namespace pov_task
