/*
 * A lazy single-column Qt item model of the file system's directories. Nodes own their children
 * through unique_ptr under an invisible root, whose only child is the file system root. A node's
 * subdirectories are listed on a small thread pool and inserted on the model's thread through a
 * queued call. reveal walks down toward a path, adding only the directories on the way, and emits
 * revealed where it stops. Later, open or fetchMore reads the rest and merges it with the children
 * already there.
 */
#include "DirectoryTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileIconProvider>
#include <algorithm>

namespace {

/// Whether name `a` comes before `b`: without regard to case, then by case for a fixed order.
bool namesInOrder(const QString& a, const QString& b) {
  // Case decides only names equal when folded: "ABC" comes before "abc", because uppercase code
  // units are lower.
  const int folded = QString::compare(a, b, Qt::CaseInsensitive);
  return folded != 0 ? folded < 0 : a < b;
}

/// The names of the directory's subdirectories (hidden ones left out), sorted without regard
/// to case (names equal but for case in a fixed order).
QStringList subdirectoryNames(const QString& path) {
  QStringList names;
  // Hidden directories are left out because QDir::Hidden is not in the filter.
  QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot);
  while (it.hasNext()) names.push_back(it.nextFileInfo().fileName());
  std::sort(names.begin(), names.end(), namesInOrder);
  return names;
}

QString childPath(const QString& parent, const QString& name) {
  // Avoids a doubled slash under the root: "/" plus "usr" gives "/usr".
  return parent.endsWith(QLatin1Char('/')) ? parent + name : parent + QLatin1Char('/') + name;
}

}  // namespace

DirectoryTree::DirectoryTree(QObject* parent)
    : QAbstractItemModel(parent), folder_(QFileIconProvider().icon(QFileIconProvider::Folder)) {
  // At most two directories are listed at once.
  readers_.setMaxThreadCount(2);
  // The invisible root counts as read, so it is never fetched.
  invisibleRoot_.read = true;
  auto top = std::make_unique<Node>();
  top->name = top->path = QDir::rootPath();
  top->parent = &invisibleRoot_;
  invisibleRoot_.children.push_back(std::move(top));
}

DirectoryTree::~DirectoryTree() { readers_.waitForDone(); }

DirectoryTree::Node* DirectoryTree::nodeOf(const QModelIndex& index) const {
  // An invalid index stands for the invisible root.
  return index.isValid() ? static_cast<Node*>(index.internalPointer()) : const_cast<Node*>(&invisibleRoot_);
}

QModelIndex DirectoryTree::indexOf(const Node* node) const {
  if (!node || node == &invisibleRoot_) return {};
  // The row is cached on the node; insertRun renumbers it after every insert.
  return createIndex(node->row, 0, const_cast<Node*>(node));
}

QModelIndex DirectoryTree::index(int row, int column, const QModelIndex& parent) const {
  const Node* node = nodeOf(parent);
  if (column != 0 || row < 0 || row >= static_cast<int>(node->children.size())) return {};
  return indexOf(node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex DirectoryTree::parent(const QModelIndex& child) const {
  return child.isValid() ? indexOf(nodeOf(child)->parent) : QModelIndex();
}

int DirectoryTree::rowCount(const QModelIndex& parent) const {
  // Only column 0 has children.
  return parent.column() > 0 ? 0 : static_cast<int>(nodeOf(parent)->children.size());
}

int DirectoryTree::columnCount(const QModelIndex&) const { return 1; }

QVariant DirectoryTree::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return nodeOf(index)->name;
  if (role == Qt::DecorationRole) return folder_;
  return {};
}

bool DirectoryTree::hasChildren(const QModelIndex& parent) const {
  const Node* node = nodeOf(parent);
  // An unread node reports children so the view draws an expander; once read, an empty directory
  // reports none.
  return !node->read || !node->children.empty();  // unread: maybe, until opened
}

bool DirectoryTree::canFetchMore(const QModelIndex& parent) const {
  // A directory on the way down is not read by being expanded, only by being opened.
  const Node* node = nodeOf(parent);
  return !node->read && !node->reading && node->children.empty();
}

void DirectoryTree::fetchMore(const QModelIndex& parent) {
  if (canFetchMore(parent)) read(nodeOf(parent));
}

void DirectoryTree::open(const QModelIndex& index) {
  Node* node = nodeOf(index);
  // Unlike fetchMore, this also reads a node that reveal already gave one child.
  if (index.isValid() && !node->read && !node->reading) read(node);
}

void DirectoryTree::read(Node* node) {
  node->reading = true;
  ++readsInProgress_;
  // Nodes live as long as the model, and the model waits for its readers when it goes.
  readers_.start([this, node, path = node->path] {
    QStringList names = subdirectoryNames(path);
    QMetaObject::invokeMethod(
        this, [this, node, names = std::move(names)] { insertChildren(node, names); }, Qt::QueuedConnection);
  });
}

void DirectoryTree::insertChildren(Node* node, const QStringList& names) {
  --readsInProgress_;
  node->reading = false;
  node->read = true;
  // Children already there (the way down to a revealed directory) keep their place and their
  // subtrees; the names read around them are inserted in runs.
  std::size_t row = 0;
  for (qsizetype i = 0; i < names.size();) {
    const auto isNext = [&](qsizetype n) {
      return row < node->children.size() && node->children[row]->name == names[n];
    };
    if (isNext(i)) {
      ++row, ++i;
      continue;
    }
    qsizetype end = i;
    while (end < names.size() && !isNext(end)) ++end;
    insertRun(node, row, names.mid(i, end - i));
    row += static_cast<std::size_t>(end - i);
    i = end;
  }
  emit directoryLoaded(node->path);
}

void DirectoryTree::insertRun(Node* node, std::size_t row, const QStringList& names) {
  const int first = static_cast<int>(row);
  // Views are told the row range before the vector changes, as beginInsertRows requires.
  beginInsertRows(indexOf(node), first, first + static_cast<int>(names.size()) - 1);
  std::vector<std::unique_ptr<Node>> run;
  run.reserve(static_cast<std::size_t>(names.size()));
  for (const QString& name : names) {
    auto child = std::make_unique<Node>();
    child->name = name;
    child->path = childPath(node->path, name);
    child->parent = node;
    run.push_back(std::move(child));
  }
  auto& children = node->children;
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(row), std::make_move_iterator(run.begin()),
                  std::make_move_iterator(run.end()));
  // Every row from the insert point on moves, so their cached rows are renumbered.
  for (std::size_t r = row; r < children.size(); ++r) children[r]->row = static_cast<int>(r);
  endInsertRows();
}

void DirectoryTree::reveal(const QString& path) {
  // Cleaning drops a trailing slash and "." or ".." parts, so the path compares equal to node
  // paths.
  revealing_ = QDir::cleanPath(path);
  continueReveal(invisibleRoot_.children.front().get());
}

void DirectoryTree::continueReveal(Node* node) {
  if (node->path == revealing_) {
    // The target's own subdirectories are read in the background while revealed is emitted at
    // once.
    open(indexOf(node));  // its subdirectories, in the background
    return finishReveal(node);
  }
  // Only the way down is read: a directory's other subdirectories wait until it is opened.
  Node* child = nextOnTheWay(node, revealing_);
  // Only an unread node gets a way-down child. In a read node a missing child means the name is
  // not a listed directory.
  if (!child && !node->read) child = addWayDown(node);
  if (!child) return finishReveal(node);  // the rest of the path does not exist
  continueReveal(child);
}

void DirectoryTree::finishReveal(Node* node) {
  revealing_.clear();
  emit revealed(indexOf(node));
}

DirectoryTree::Node* DirectoryTree::addWayDown(Node* node) {
  const QString along = childPath(node->path, QString());
  // For node "/usr" and target "/usr/share/doc", along is "/usr/" and the name is "share".
  const QString name = revealing_.mid(along.size()).section(QLatin1Char('/'), 0, 0);
  if (name.isEmpty() || !QFileInfo(along + name).isDir()) return nullptr;
  const auto at = std::find_if(node->children.begin(), node->children.end(),
                               [&](const auto& c) { return namesInOrder(name, c->name); });
  const auto row = static_cast<std::size_t>(at - node->children.begin());
  insertRun(node, row, QStringList{name});
  return node->children[row].get();
}

DirectoryTree::Node* DirectoryTree::nextOnTheWay(const Node* node, const QString& path) {
  const QString along = childPath(node->path, QString());
  // A target outside this node's path has no next step.
  if (!path.startsWith(along)) return nullptr;
  const QString next = path.mid(along.size()).section(QLatin1Char('/'), 0, 0);
  const auto child = std::find_if(node->children.begin(), node->children.end(),
                                  [&](const auto& c) { return c->name == next; });
  return child == node->children.end() ? nullptr : child->get();
}

QModelIndex DirectoryTree::index(const QString& path) const {
  const QString wanted = QDir::cleanPath(path);
  const Node* node = invisibleRoot_.children.front().get();
  while (node && node->path != wanted) node = nextOnTheWay(node, wanted);
  return indexOf(node);
}

QString DirectoryTree::filePath(const QModelIndex& index) const {
  return index.isValid() ? nodeOf(index)->path : QString();
}
