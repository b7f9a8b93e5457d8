/*
 * Keeps the table's name and the words of the last failure, which derived classes set through fail
 * or failWith and callers read after a -1 or a null.
 */
#include "levels/TableFiles.h"

#include <cstring>

TableFiles::TableFiles(std::string name) : tableName(std::move(name)) {}

TableFiles::~TableFiles() = default;

const std::string& TableFiles::getTableName() const { return tableName; }

std::string TableFiles::formerBestRunPath() const { return ""; }

const std::string& TableFiles::getProblem() const { return problem; }

const std::string& TableFiles::getReason() const { return reason.empty() ? problem : reason; }

int TableFiles::fail(std::string why) {
    problem = std::move(why);
    // Otherwise getReason would still give the words of an earlier system error.
    reason.clear();
    return -1;
}

int TableFiles::failWith(const std::string& what, int error) {
    reason = std::strerror(error);
    problem = what + ": " + reason;
    return -1;
}
