#pragma once
// The session's operations, declared once: name, argument record, answer
// record (records of session/schema/), and what it does. The dispatch table
// (operation_table.cpp), the client's TypeScript types (schema/typescript.cpp)
// and the tests all read these lists.

#include "session/account_paste_operations.h"
#include "session/analysis_operations.h"
#include "session/calculator_operations.h"
#include "session/file_tool_operations.h"
#include "session/office_operations.h"
#include "session/overview_operations.h"
#include "session/print_operations.h"
#include "session/roster_operations.h"
#include "session/team_operations.h"
#include "session/transfer_operations.h"

// Operations of one session.
#define MOASEM_SESSION_OPERATIONS(X)                                                                                    \
  X(acceptFiles, AcceptFilesArgs, ImportAnswer, "Reads and merges the picked files (bytes beside), then computes")      \
  X(forgetFile, NoArgs, ImportAnswer, "Lets the files go")                                                              \
  X(setImportOptions, ImportOptionsChange, ImportAnswer, "Changes the parse options; the file is not sent again")       \
  X(setMapping, MappingChange, ImportAnswer, "Sets or removes the column mapping override")                             \
  X(assignDonation, AssignDonationArgs, ImportAnswer, "Gives an ownerless donation to a broadcaster")                   \
  X(setRank, SetRankArgs, SettlementAnswer, "Records a broadcaster's rank in a round, typed by hand")                   \
  X(setPayoutState, SetPayoutStateArgs, SettlementAnswer, "Replaces the workspace's PayoutState")                       \
  X(changePayoutState, PayoutStateChange, SettlementAnswer, "Changes parts of the PayoutState")                         \
  X(settle, NoArgs, SettlementAnswer, "The current settlement")                                                         \
  X(settlementInFull, NoArgs, SettlementAnswer, "The whole settlement and state, after which changes start again")      \
  X(previewPayout, PreviewArgs, PreviewAnswer, "The settlement rule and config patches would give; nothing kept")       \
  X(rows, RowsArgs, RowsPage, "A page of the kept donation rows, of one group or all")                                  \
  X(donors, DonorsArgs, DonorsPage, "A page of one group's donors")                                                     \
  X(issues, PageArgs, IssuesPage, "A page of the import's issues")                                                      \
  X(skippedRows, PageArgs, SkippedPage, "A page of the lines the import skipped")                                       \
  X(unassigned, PageArgs, UnassignedPage, "A page of the ownerless donations, with their assignments")                  \
  X(usability, NoArgs, UsabilityAnswer, "Why no output files can be made, or null problem")                             \
  X(seasonRecords, NoArgs, SeasonRecords, "The season memory of the current pass")                                      \
  X(statementPage, StatementPageArgs, StatementPage, "One statement page (agency, or a broadcaster's own)")             \
  X(exportPackage, ExportPackageArgs, ExportPackageAnswer, "The export ZIP as one Blob, with progress; cancellable")    \
  X(crossCheck, CrossCheckArgs, LedgerCheckAnswer, "Compares the operator's ledger (bytes beside) with the settlement") \
  X(choosePlatform, ChoosePlatformArgs, PlatformAnswer, "Switches the workspace to a platform's own settings")          \
  X(applyDefaultRate, DefaultRateArgs, SettlementAnswer, "The season default rate for the named broadcasters")          \
  X(setSourceDeduction, SourceDeductionArgs, SettlementAnswer, "Sets the deduction of one donation source")             \
  X(carryOver, NoArgs, CarryOverAnswer, "Last season's leftover supports, deductions and expenses, if any")             \
  X(clearForNewSeason, NoArgs, SettlementAnswer, "Empties the leftover lines and takes the file's season name")         \
  X(screenFacts, NoArgs, ScreenFacts, "Sources with their fee rules and ownerless donations in won")                    \
  MOASEM_OVERVIEW_OPERATIONS(X)                                                                                         \
  MOASEM_TRANSFER_OPERATIONS(X)                                                                                         \
  MOASEM_ANALYSIS_OPERATIONS(X) MOASEM_ACCOUNT_PASTE_OPERATIONS(X) MOASEM_PRINT_OPERATIONS(X) MOASEM_ROSTER_OPERATIONS(X)

// Operations of the engine itself, outside any session.
#define MOASEM_ENGINE_OPERATIONS(X)                                                                            \
  X(openSession, OpenSessionArgs, OpenedSession, "Opens a session; several may be open at once")               \
  X(closeSession, CloseSessionArgs, Nothing, "Closes a session and frees its memory")                          \
  X(detectColumnRoles, DetectColumnRolesArgs, ColumnMapping, "The column roles of a header line")              \
  X(reassignColumn, ReassignColumnArgs, ColumnMapping, "One header given a role in the editor")                \
  X(cleanState, CleanStateArgs, StateText, "A saved PayoutState text read tolerantly, written clean")          \
  X(decodeDonationText, NoArgs, DecodedText, "The one file beside decoded as a donation file's text")          \
  X(settingsFileLayout, SettingsLayoutArgs, SettingsLayout, "A settings file's text from its sealed pieces")   \
  X(parseSettingsFile, SettingsFileArgs, SettingsParams, "The sealed pieces of a settings file")               \
  X(openedSettingsPayload, SettingsFileArgs, SettingsLayout, "The opened bundle text, checked")                \
  X(settingsFileName, DateArgs, SettingsLayout, "정산설정_{date}.json")                                        \
  X(defaultState, NoArgs, StateText, "The default PayoutState text")                                           \
  X(readWorkspaces, WorkspacesArgs, WorkspacesAnswer, "The stored meta and open state, cleaned")               \
  X(switchWorkspace, WorkspaceIdArgs, WorkspacesAnswer, "Opens another workspace")                             \
  X(addWorkspace, AddWorkspaceArgs, WorkspacesAnswer, "Adds a workspace and opens it")                         \
  X(renameWorkspace, RenameWorkspaceArgs, WorkspacesAnswer, "Renames a workspace")                             \
  X(removeWorkspace, WorkspaceIdArgs, WorkspacesAnswer, "Removes a workspace (never the only one)")            \
  X(setBjChannelsIn, BjChannelsArgs, WorkspacesAnswer, "A BJ's channel ids in any workspace")                  \
  X(setBjAccountIn, BjAccountArgs, WorkspacesAnswer, "A BJ's account in any workspace")                        \
  X(buildBundle, WorkspacesArgs, SettingsLayout, "Every workspace as one WorkspaceBundle text")                \
  X(readBundle, SettingsFileArgs, BundleSummary, "A bundle read strictly (bundle-unreadable, bundle-version)") \
  X(applyBundle, SettingsFileArgs, WorkspacesAnswer, "The workspaces a bundle holds, read strictly")           \
  X(storageKeys, NoArgs, StorageKeys, "The keys the workspace store keeps its records under")                  \
  X(platformPresets, NoArgs, PlatformPresets, "The built-in platform presets, in order")                       \
  MOASEM_CALCULATOR_OPERATIONS(X)                                                                              \
  MOASEM_OFFICE_OPERATIONS(X) MOASEM_FILE_TOOL_OPERATIONS(X) MOASEM_ANALYSIS_ENGINE_OPERATIONS(X) MOASEM_TEAM_ENGINE_OPERATIONS(X)

// Operations the worker composes around the engine's pure steps with the
// browser's own services (WebCrypto): the settings file sealed and opened.
// Declared here so that their types come from the same place.
#define MOASEM_WORKER_OPERATIONS(X)                                                                                   \
  X(sealSettings, SealSettingsArgs, SettingsLayout, "A WorkspaceBundle text sealed with a password: the file's text") \
  X(openSettings, OpenSettingsArgs, SettingsLayout, "The bundle text of a settings file (wrong-password, file-unreadable)")
