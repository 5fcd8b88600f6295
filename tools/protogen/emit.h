// The C++ text for a schema.
#pragma once

#include "schema.h"

namespace Protogen {

// The structs and opcode constants of one file.
std::string EmitHeader(const File& file);
// Their WriteTo, CalculateSize and MergeFrom.
std::string EmitSource(const File& file);
// Every struct, declared only.
std::string EmitDeclarations(const std::vector<File>& files);
// Every header, and the table of all classes.
std::string EmitTable(const std::vector<File>& files);

}  // namespace Protogen
