#pragma once

// Status codes of the database access component. 0 or more is success (an open
// returns its record count); every negative value is a failure.
namespace vek::dao {

enum Status : int {
    Ok = 0,
    DbOpenClose = -1,    // database cannot be opened or closed
    TableOpenClose = -2, // table cannot be opened or closed
    TableContent = -3,   // table contents cannot be read
    DbAlreadyOpen = -4,
    DbClosed = -5,
    TableAlreadyOpen = -6,
    TableClosed = -7,
    NotFound = -8, // no record matches
    Eof = -9,      // read past the last record
    AddFailed = -10,
    EditFailed = -11,
    UpdateFailed = -12,
    DeleteFailed = -13,
    CancelFailed = -14,
    BeginTransFailed = -15,
    CommitTransFailed = -16,
    RollbackFailed = -17,
    BadPathOrName = -18,
    PathMissing = -19,
    FileMissing = -20,
    AddPending = -21,      // a new record is being made
    EditPending = -22,     // the current record is being edited
    NotEditing = -23,      // the current record is not being edited
    MissingArgument = -24, // (Field/GroupBy)
    SqlFailed = -66,       // the statement could not be run
    CompactFailed = -77,
    CompactSourceMissing = -84,
    CompactTargetPathMissing = -85,
    CompactTargetExists = -86,
    CompactSourceBad = -87,
    CompactTargetBad = -88,
    CompactSameFile = -89,
    NotInitialised = -99, // no current record
};

} // namespace vek::dao
