// Open-file filters: "Description (*.sif)|*.sif|All Files (*.*)|*.*||" (pairs of description and
// patterns, separated by '|', patterns separated by ';') as the file dialog's filter list
// "Description (*.sif);;All Files (*.*)".
#pragma once

#include <string>

namespace orv {

std::string ToFileDialogFilter(const std::string& pairs);

}  // namespace orv
