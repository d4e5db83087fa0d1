// The directory browser's model: directories only, from the root down. A directory's
// subdirectories are read when it is first opened, on a worker thread, and inserted sorted in
// one step, so a directory of 20,000 subdirectories never stalls the window; revealing a path
// reads only the directories along it.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <memory>
#include <vector>

class DirectoryTree : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit DirectoryTree(QObject* parent = nullptr);
  /// Waits for the reads in progress.
  ~DirectoryTree() override;

  /// Reads the directories from the root down to `path` (an absolute path), then emits
  /// revealed() with its index, or with the deepest one that exists.
  void reveal(const QString& path);
  /// The index of a directory already read, else an invalid index.
  QModelIndex index(const QString& path) const;
  QString filePath(const QModelIndex& index) const;
  /// Whether a directory is being read.
  bool reading() const { return readsInProgress_ > 0; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 signals:
  void revealed(const QModelIndex& index);
  /// The subdirectories of `path` have been read and inserted.
  void directoryLoaded(const QString& path);

 private:
  struct Node {
    QString name;
    QString path;
    Node* parent = nullptr;
    int row = 0;
    bool read = false;
    bool reading = false;
    std::vector<std::unique_ptr<Node>> children;
  };
  Node* nodeOf(const QModelIndex& index) const;
  QModelIndex indexOf(const Node* node) const;
  /// Starts reading the node's subdirectories on the worker thread.
  void read(Node* node);
  void insertChildren(Node* node, const QStringList& names);
  /// Goes one directory further toward the path being revealed.
  void continueReveal(Node* node);
  void finishReveal(Node* node);
  /// The child of `node` on the way down to `path`, or nothing (not read, or not there).
  static Node* nextOnTheWay(const Node* node, const QString& path);

  Node invisibleRoot_;
  QString revealing_;
  int readsInProgress_ = 0;
  QIcon folder_;
  QThreadPool readers_;
};
