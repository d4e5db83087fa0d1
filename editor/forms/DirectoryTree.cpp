#include "DirectoryTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <algorithm>

namespace {

/// The names of the directory's subdirectories (hidden ones left out), sorted without regard
/// to case (names equal but for case in a fixed order).
QStringList subdirectoryNames(const QString& path) {
  QStringList names;
  QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot);
  while (it.hasNext()) names.push_back(it.nextFileInfo().fileName());
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
  });
  return names;
}

QString childPath(const QString& parent, const QString& name) {
  return parent.endsWith(QLatin1Char('/')) ? parent + name : parent + QLatin1Char('/') + name;
}

}  // namespace

DirectoryTree::DirectoryTree(QObject* parent)
    : QAbstractItemModel(parent), folder_(QFileIconProvider().icon(QFileIconProvider::Folder)) {
  readers_.setMaxThreadCount(2);
  invisibleRoot_.read = true;
  auto top = std::make_unique<Node>();
  top->name = top->path = QDir::rootPath();
  top->parent = &invisibleRoot_;
  invisibleRoot_.children.push_back(std::move(top));
}

DirectoryTree::~DirectoryTree() { readers_.waitForDone(); }

DirectoryTree::Node* DirectoryTree::nodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<Node*>(index.internalPointer()) : const_cast<Node*>(&invisibleRoot_);
}

QModelIndex DirectoryTree::indexOf(const Node* node) const {
  if (!node || node == &invisibleRoot_) return {};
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
  return !node->read || !node->children.empty();  // unread: maybe, until opened
}

bool DirectoryTree::canFetchMore(const QModelIndex& parent) const {
  const Node* node = nodeOf(parent);
  return !node->read && !node->reading;
}

void DirectoryTree::fetchMore(const QModelIndex& parent) {
  if (canFetchMore(parent)) read(nodeOf(parent));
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
  if (!names.isEmpty()) {
    beginInsertRows(indexOf(node), 0, static_cast<int>(names.size()) - 1);
    node->children.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
      auto child = std::make_unique<Node>();
      child->name = name;
      child->path = childPath(node->path, name);
      child->parent = node;
      child->row = static_cast<int>(node->children.size());
      node->children.push_back(std::move(child));
    }
    endInsertRows();
  }
  emit directoryLoaded(node->path);
  if (!revealing_.isEmpty()) continueReveal(node);
}

void DirectoryTree::reveal(const QString& path) {
  revealing_ = QDir::cleanPath(path);
  continueReveal(invisibleRoot_.children.front().get());
}

void DirectoryTree::continueReveal(Node* node) {
  if (node->path == revealing_) return finishReveal(node);
  // A reply for a directory off the way (one the user opened meanwhile) changes nothing.
  if (!revealing_.startsWith(childPath(node->path, QString()))) return;
  if (!node->read) {
    if (!node->reading) read(node);
    return;
  }
  Node* child = nextOnTheWay(node, revealing_);
  if (!child) return finishReveal(node);  // the rest of the path does not exist
  continueReveal(child);
}

void DirectoryTree::finishReveal(Node* node) {
  revealing_.clear();
  emit revealed(indexOf(node));
}

DirectoryTree::Node* DirectoryTree::nextOnTheWay(const Node* node, const QString& path) {
  const QString along = childPath(node->path, QString());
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
