/*
 * Starts a group from its first entry, which must not be null: its size is read here.
 */
#include "engine/Target.h"

#include "engine/Mai.h"

CTarget::CTarget(std::string_view key, CMai* first)
    : entries{first}, key(key), count(1), size(first->size) {}
