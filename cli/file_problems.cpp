/*
 * Maps platform errors to a FileProblem and a FileProblem to the sentence the user sees. A caller
 * first classifies the error, by errno number or by code name, then throws through the read or
 * write function. Reading and writing have separate sentences because the same kind means
 * different things: a missing path is a missing file when reading and a missing folder when
 * saving.
 */
#include "cli/file_problems.h"

#include <cerrno>
#include <new>

#include "base/user_error.h"

namespace moasem::cli {

std::string readProblemMessage(FileProblem problem, std::string_view path) {
  // Copied into a string because string_view has no + with a literal.
  std::string p(path);
  switch (problem) {
    case FileProblem::missing: return p + ": 파일을 찾지 못했어요. 경로와 이름을 확인해 주세요";
    case FileProblem::noPermission: return p + ": 파일을 열 권한이 없어요";
    case FileProblem::isFolder: return p + ": 파일이 아니라 폴더예요. 폴더 안의 파일을 골라 주세요";
    case FileProblem::notRegular: return p + ": 보통 파일이 아니라서 읽지 않았어요. 장치나 파이프처럼 끝이 없을 수 있는 입력은 읽지 않아요";
    case FileProblem::tooBig: return p + ": 파일이 너무 커요. 한 파일은 1GB까지 읽을 수 있어요";
    // Takes in other and the kinds with no sentence of their own for reading, such as noSpace and
    // readOnly.
    default: return p + ": 파일을 읽지 못했어요";
  }
}

std::string writeProblemMessage(FileProblem problem, std::string_view path) {
  std::string p(path);
  switch (problem) {
    case FileProblem::missing: return p + ": 저장할 폴더가 없어요. 경로를 확인해 주세요";
    case FileProblem::noPermission: return p + ": 이 위치에 저장할 권한이 없어요";
    case FileProblem::isFolder: return p + ": 같은 이름의 폴더가 있어서 저장하지 못했어요";
    case FileProblem::noSpace: return p + ": 디스크 공간이 모자라서 저장하지 못했어요";
    case FileProblem::readOnly: return p + ": 읽기 전용 위치라서 저장하지 못했어요";
    // notRegular and tooBig end here too, since only reading has sentences for them.
    default: return p + ": 파일을 저장하지 못했어요";
  }
}

std::string stdinTooLongMessage() { return "표준 입력이 너무 길어요. 비밀번호 한 줄만 넣어 주세요"; }

void throwReadProblem(FileProblem problem, std::string_view path) {
  // Tested before a message is built, so running out of memory never turns into a UserError.
  if (problem == FileProblem::outOfMemory) throw std::bad_alloc();
  throw UserError(readProblemMessage(problem, path));
}

void throwWriteProblem(FileProblem problem, std::string_view path) {
  if (problem == FileProblem::outOfMemory) throw std::bad_alloc();
  throw UserError(writeProblemMessage(problem, path));
}

// Keep in step with problemOfCode: both hold the same groups, and a code added to one alone would
// give the two targets different sentences.
FileProblem problemOfErrno(int error) {
  switch (error) {
    case ENOENT:
    // ENOTDIR means a part of the path used as a folder is something else, so the path does not
    // exist as written.
    case ENOTDIR: return FileProblem::missing;
    case EACCES:
    case EPERM: return FileProblem::noPermission;
    case EISDIR: return FileProblem::isFolder;
    case EFBIG: return FileProblem::tooBig;
    case ENOSPC:
    case EDQUOT: return FileProblem::noSpace;
    case EROFS: return FileProblem::readOnly;
    case ENOMEM: return FileProblem::outOfMemory;
    default: return FileProblem::other;
  }
}

// Compares exact, upper-case names; an unknown or empty code becomes other.
FileProblem problemOfCode(std::string_view code) {
  if (code == "ENOENT" || code == "ENOTDIR") return FileProblem::missing;
  if (code == "EACCES" || code == "EPERM") return FileProblem::noPermission;
  if (code == "EISDIR") return FileProblem::isFolder;
  if (code == "EFBIG") return FileProblem::tooBig;
  if (code == "ENOSPC" || code == "EDQUOT") return FileProblem::noSpace;
  if (code == "EROFS") return FileProblem::readOnly;
  if (code == "ENOMEM") return FileProblem::outOfMemory;
  return FileProblem::other;
}

}  // namespace moasem::cli
