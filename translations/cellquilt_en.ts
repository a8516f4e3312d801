<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>EditUnit</name>
    <message>
        <source>ﾃｰﾌﾞﾙ属性</source>
        <translation>Table Attributes</translation>
    </message>
    <message>
        <source>ｾﾙ属性</source>
        <translation>Cell Attributes</translation>
    </message>
    <message>
        <source>行属性</source>
        <translation>Row Attributes</translation>
    </message>
    <message>
        <source>列属性</source>
        <translation>Column Attributes</translation>
    </message>
    <message>
        <source>連結</source>
        <translation>Join Cells</translation>
    </message>
    <message>
        <source>連結解除</source>
        <translation>Unjoin Cells</translation>
    </message>
    <message>
        <source>全連結解除</source>
        <translation>Unjoin All Cells</translation>
    </message>
    <message>
        <source>消去</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>ﾃｷｽﾄとして貼り付け</source>
        <translation>Paste as Text</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>New Table</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>入力</source>
        <translation>Typing</translation>
    </message>
    <message>
        <source>行追加</source>
        <translation>Append Row</translation>
    </message>
    <message>
        <source>行削除</source>
        <translation>Delete Last Row</translation>
    </message>
    <message>
        <source>列追加</source>
        <translation>Append Column</translation>
    </message>
    <message>
        <source>列削除</source>
        <translation>Delete Last Column</translation>
    </message>
    <message>
        <source>選択行削除</source>
        <translation>Delete Rows</translation>
    </message>
    <message>
        <source>選択列削除</source>
        <translation>Delete Columns</translation>
    </message>
    <message>
        <source>列挿入</source>
        <translation>Insert Column</translation>
    </message>
    <message>
        <source>行挿入</source>
        <translation>Insert Row</translation>
    </message>
    <message>
        <source>列移動</source>
        <translation>Move Columns</translation>
    </message>
    <message>
        <source>行移動</source>
        <translation>Move Rows</translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>切り取り</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>下方向にｺﾋﾟｰ</source>
        <translation>Fill Down</translation>
    </message>
    <message>
        <source>右方向にｺﾋﾟｰ</source>
        <translation>Fill Right</translation>
    </message>
    <message>
        <source>置換</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>すべて置換</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>並べ替え</source>
        <translation>Sort</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙ (*.html *.htm *.csv *.tsv);;すべてのﾌｧｲﾙ (*)</source>
        <translation>Tables (*.html *.htm *.csv *.tsv);;All Files (*)</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>行ｸﾞﾙｰﾌﾟの境界をまたぐ連結ｾﾙは、開き直すとその境界で切れます</source>
        <translation>Joined cells that cross a row group boundary are split there when the file is opened again</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>最近使ったﾌｧｲﾙ(&amp;R)</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>HTML版ｸﾘｯﾌﾟﾎﾞｰﾄﾞｺﾋﾟｰ(&amp;H)</source>
        <translation>Copy as &amp;HTML</translation>
    </message>
    <message>
        <source>ｾﾙ編集可能(&amp;E)</source>
        <translation>Cell &amp;Editing</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>ﾃｷｽﾄとして貼り付け(&amp;T)</source>
        <translation>Paste as &amp;Text</translation>
    </message>
    <message>
        <source>ｾﾙ連結(&amp;S)</source>
        <translation>&amp;Join Cells</translation>
    </message>
    <message>
        <source>ｾﾙ連結解除(&amp;C)</source>
        <translation>&amp;Unjoin Cells</translation>
    </message>
    <message>
        <source>ｾﾙ属性設定(&amp;A)...</source>
        <translation>Cell &amp;Attributes...</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Append</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete Last</translation>
    </message>
    <message>
        <source>上に挿入(&amp;I)</source>
        <translation>&amp;Insert Above</translation>
    </message>
    <message>
        <source>下に挿入(&amp;B)</source>
        <translation>Insert &amp;Below</translation>
    </message>
    <message>
        <source>選択行を削除(&amp;L)</source>
        <translation>De&amp;lete Selected Rows</translation>
    </message>
    <message>
        <source>属性(&amp;A)...</source>
        <translation>A&amp;ttributes...</translation>
    </message>
    <message>
        <source>上へ移動(&amp;U)</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>下へ移動(&amp;W)</source>
        <translation>Move Do&amp;wn</translation>
    </message>
    <message>
        <source>左に挿入(&amp;I)</source>
        <translation>&amp;Insert Left</translation>
    </message>
    <message>
        <source>右に挿入(&amp;B)</source>
        <translation>I&amp;nsert Right</translation>
    </message>
    <message>
        <source>選択列を削除(&amp;L)</source>
        <translation>De&amp;lete Selected Columns</translation>
    </message>
    <message>
        <source>左へ移動(&amp;F)</source>
        <translation>Move Le&amp;ft</translation>
    </message>
    <message>
        <source>右へ移動(&amp;R)</source>
        <translation>Move &amp;Right</translation>
    </message>
    <message>
        <source>HTML5(&amp;5)</source>
        <translation>HTML&amp;5</translation>
    </message>
    <message>
        <source>HTML 4.01(&amp;4)</source>
        <translation>HTML &amp;4.01</translation>
    </message>
    <message>
        <source>HTML 3.2(&amp;3)</source>
        <translation>HTML &amp;3.2</translation>
    </message>
    <message>
        <source>行操作(&amp;R)</source>
        <translation>&amp;Rows</translation>
    </message>
    <message>
        <source>列操作(&amp;C)</source>
        <translation>&amp;Columns</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙ属性(&amp;A)...</source>
        <translation>Table &amp;Attributes...</translation>
    </message>
    <message>
        <source>全ｾﾙ連結解除(N)</source>
        <translation>U&amp;njoin All Cells</translation>
    </message>
    <message>
        <source>出力形式(&amp;O)</source>
        <translation>&amp;Output Form</translation>
    </message>
    <message>
        <source>結合を表示(&amp;J)</source>
        <translation>Show &amp;Joined Blocks</translation>
    </message>
    <message>
        <source>書式を表示(&amp;F)</source>
        <translation>Show &amp;Format</translation>
    </message>
    <message>
        <source>ﾏｰｸｱｯﾌﾟ(&amp;M)</source>
        <translation>&amp;Markup</translation>
    </message>
    <message>
        <source>ﾌﾞﾗｳｻﾞ起動(&amp;B)</source>
        <translation>Open in &amp;Browser</translation>
    </message>
    <message>
        <source>最大化(&amp;X)</source>
        <translation>Ma&amp;ximize</translation>
    </message>
    <message>
        <source>最小化(&amp;N)</source>
        <translation>Mi&amp;nimize</translation>
    </message>
    <message>
        <source>元へ戻す(&amp;R)</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟﾃｷｽﾄ(&amp;T)</source>
        <translation>Help &amp;Text</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)</source>
        <translation>&amp;About Cellquilt</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>ｾﾙ(&amp;C)</source>
        <translation>&amp;Cell</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙ(&amp;T)</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ｳｨﾝﾄﾞｳ(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>切り取り(&amp;X)</source>
        <translation>&amp;Cut</translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ(&amp;C)</source>
        <translation>C&amp;opy</translation>
    </message>
    <message>
        <source>下方向にｺﾋﾟｰ(&amp;D)</source>
        <translation>Fill &amp;Down</translation>
    </message>
    <message>
        <source>右方向にｺﾋﾟｰ(&amp;I)</source>
        <translation>Fill R&amp;ight</translation>
    </message>
    <message>
        <source>検索(&amp;F)...</source>
        <translation>&amp;Find...</translation>
    </message>
    <message>
        <source>置換(&amp;G)...</source>
        <translation>Repl&amp;ace...</translation>
    </message>
    <message>
        <source>MediaWiki(&amp;W)</source>
        <translation>Media&amp;Wiki</translation>
    </message>
    <message>
        <source>Markdown(&amp;M)</source>
        <translation>&amp;Markdown</translation>
    </message>
    <message>
        <source>AsciiDoc(&amp;D)</source>
        <translation>Ascii&amp;Doc</translation>
    </message>
    <message>
        <source>文字として入力(&amp;L)</source>
        <translation>Type &amp;Literal Characters</translation>
    </message>
    <message>
        <source>LaTeX(&amp;L)</source>
        <translation>&amp;LaTeX</translation>
    </message>
    <message>
        <source>reStructuredText(&amp;R)</source>
        <translation>&amp;reStructuredText</translation>
    </message>
    <message>
        <source>並べ替え(&amp;O)...</source>
        <translation>S&amp;ort...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>%1 %2 は連結ｾﾙ %3,%4 - %5,%6 を分けるため移動できません</source>
        <translation>%1 %2 cannot be moved, since the move would split the joined cells %3,%4 - %5,%6</translation>
    </message>
    <message>
        <source>HTML5 形式では連結ｾﾙ %1,%2 - %3,%4 を行ｸﾞﾙｰﾌﾟの境界で切って書きます</source>
        <translation>The HTML5 form writes the joined cells %1,%2 - %3,%4 cut at the end of their row group</translation>
    </message>
    <message>
        <source> (ほか %1 個)</source>
        <translation> (and %1 more)</translation>
    </message>
    <message>
        <source>%1 (BOM なし) のﾌｧｲﾙは読めません。BOM 付きか UTF-8 で保存してください</source>
        <translation>A file in %1 without a byte-order mark cannot be read. Save it with a byte-order mark or in UTF-8.</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>ｾﾙ %1,%2 は %3,%4 と連結されています</source>
        <translation>Cell %1,%2 is joined to %3,%4</translation>
    </message>
    <message>
        <source>ﾍｯﾀﾞｾﾙ</source>
        <translation>header cell</translation>
    </message>
    <message>
        <source>%1,%2 - %3,%4 の連結ｾﾙ</source>
        <translation>joined cells %1,%2 - %3,%4</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>挿入すると%1桁×%2行を超えるため挿入できません</source>
        <translation>Cannot insert: the table would exceed %1 columns × %2 rows</translation>
    </message>
    <message>
        <source>ｸﾘｯﾌﾟﾎﾞｰﾄﾞに貼り付けられるﾃﾞｰﾀがありません</source>
        <translation>The clipboard holds nothing that can be pasted</translation>
    </message>
    <message>
        <source>貼り付け先が連結ｾﾙの一部にかかるため貼り付けできません</source>
        <translation>Cannot paste: the range would cover part of a block of joined cells</translation>
    </message>
    <message>
        <source>貼り付けると%1桁×%2行を超えるため貼り付けできません</source>
        <translation>Cannot paste: the table would exceed %1 columns × %2 rows</translation>
    </message>
    <message>
        <source>入力するには 編集 &gt; ｾﾙ編集可能(E) をｵﾝにしてください</source>
        <translation>To type in a cell, turn on Edit &gt; Cell Editing (E)</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙがありません</source>
        <translation>There is no table</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙにｾﾙがありません</source>
        <translation>The table has no cells</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙが%1桁×%2行を超えています</source>
        <translation>The table exceeds %1 columns × %2 rows</translation>
    </message>
    <message>
        <source>通常のﾌｧｲﾙではありません</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>%1 MiB を超えています</source>
        <translation>Larger than %1 MiB</translation>
    </message>
    <message>
        <source>読み取り専用のﾌｧｲﾙです</source>
        <translation>The file is read-only</translation>
    </message>
    <message>
        <source>ﾃﾞｨｽｸの空きが足りません (%1)</source>
        <translation>Not enough disk space (%1)</translation>
    </message>
    <message>
        <source>表を読み込むﾌﾟﾛｾｽを起動できません: %1</source>
        <translation>Cannot start the process that reads the table: %1</translation>
    </message>
    <message>
        <source>表を読み込むﾌﾟﾛｾｽが異常終了しました (%1)</source>
        <translation>The process that reads the table ended abnormally (%1)</translation>
    </message>
    <message>
        <source>ｼｸﾞﾅﾙ %1</source>
        <translation>signal %1</translation>
    </message>
    <message>
        <source>終了ｺｰﾄﾞ %1</source>
        <translation>exit code %1</translation>
    </message>
    <message>
        <source>処理時間の上限 (%1 秒) を超えたため読み込みを中止しました</source>
        <translation>Reading stopped: it exceeded the processing time limit (%1 seconds)</translation>
    </message>
    <message>
        <source>待ち時間の上限 (%1 秒) を超えたため読み込みを中止しました</source>
        <translation>Reading stopped: it exceeded the waiting time limit (%1 seconds)</translation>
    </message>
    <message>
        <source>ﾒﾓﾘの上限 (%1 MiB) を超えたため読み込みを中止しました</source>
        <translation>Reading stopped: it exceeded the memory limit (%1 MiB)</translation>
    </message>
    <message>
        <source>表を読み込むﾌﾟﾛｾｽの結果が正しくありません</source>
        <translation>The process that reads the table gave an invalid result</translation>
    </message>
    <message>
        <source>元に戻せる操作が %1 MiB を超えたため、古い操作から取り消せなくなります</source>
        <translation>The undo history exceeds %1 MiB; the oldest steps can no longer be undone</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>%1 - %2 行</source>
        <translation>Rows %1 - %2</translation>
    </message>
    <message>
        <source>%1 桁</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>%1 - %2 桁</source>
        <translation>Columns %1 - %2</translation>
    </message>
    <message>
        <source>HTMLﾊﾞｰｼﾞｮﾝが判断できません</source>
        <translation>The HTML version cannot be determined</translation>
    </message>
    <message>
        <source>HTMLﾊﾞｰｼﾞｮﾝが3.2未満ではﾃｰﾌﾞﾙは使用できません</source>
        <translation>Tables cannot be used with an HTML version below 3.2</translation>
    </message>
    <message>
        <source>ﾀｸﾞﾘｽﾄ &quot;%1&quot; を読めません。
%2</source>
        <translation>Cannot read the tag list &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>変更を保存しますか?</source>
        <translation>Do you want to save your changes?</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>保存しない(&amp;N)</source>
        <translation>Do&amp;n&apos;t Save</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存されていない表があります。復元しますか?</source>
        <translation>There is an unsaved table. Do you want to restore it?</translation>
    </message>
    <message>
        <source>復元(&amp;R)</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>破棄(&amp;D)</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ &quot;%1&quot; を開けません。
%2</source>
        <translation>Cannot open the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ &quot;%1&quot; を保存できません。
%2</source>
        <translation>Cannot save the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ &quot;%1&quot; はありません。一覧から外します。</source>
        <translation>The file &quot;%1&quot; no longer exists. It is removed from the list.</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ &quot;%1&quot; には表が複数あります。開く表を選んでください。</source>
        <translation>The file &quot;%1&quot; holds more than one table. Choose the table to open.</translation>
    </message>
    <message>
        <source>(文字なし)</source>
        <translation>(no text)</translation>
    </message>
    <message>
        <source>%1: %2 (%3桁×%4行、%5行目)</source>
        <translation>%1: %2 (%3 columns × %4 rows, line %5)</translation>
    </message>
    <message>
        <source>上書き保存(&amp;O)</source>
        <translation>Save &amp;Over It</translation>
    </message>
    <message>
        <source>このｼｽﾃﾑでは文字ｺｰﾄﾞ %1 で書き込めません</source>
        <translation>This system cannot write the character encoding %1</translation>
    </message>
    <message>
        <source>選択範囲は連結ｾﾙ %1,%2 - %3,%4 を分けるため%5できません</source>
        <translation>%5: not possible, since the selection would split the joined cells %1,%2 - %3,%4</translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ元の行または列がありません</source>
        <translation>There is no row or column to copy from</translation>
    </message>
    <message>
        <source>「%1」は見つかりません</source>
        <translation>“%1” was not found</translation>
    </message>
    <message>
        <source>先頭まで検索したので末尾から続けました</source>
        <translation>Reached the start; continued from the end</translation>
    </message>
    <message>
        <source>末尾まで検索したので先頭から続けました</source>
        <translation>Reached the end; continued from the start</translation>
    </message>
    <message>
        <source>%1 件置換しました</source>
        <translation>%1 replaced</translation>
    </message>
    <message>
        <source> (書式を含む %1 個のｾﾙはﾏｰｸｱｯﾌﾟとしてなら置換できます)</source>
        <translation> (%1 cells with formatting can be replaced when searching the markup)</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ &quot;%1&quot; は開いた後でほかで変更されています。上書きすると、その変更は失われます。最新のﾍﾟｰｼﾞに入れると、その変更を残して表だけを入れます。</source>
        <translation>The file &quot;%1&quot; has been changed elsewhere since it was opened. Saving over it loses those changes; putting the table into the latest page keeps them and replaces only the table.</translation>
    </message>
    <message>
        <source>最新のﾍﾟｰｼﾞに入れる(&amp;M)</source>
        <translation>Put into the &amp;Latest Page</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ &quot;%1&quot; はすでにあります。
このﾍﾟｰｼﾞの表を置き換えますか、ﾍﾟｰｼﾞ全体を置き換えますか?</source>
        <translation>The file &quot;%1&quot; already exists.
Replace a table of this page, or the whole page?</translation>
    </message>
    <message>
        <source>置き換える表を選ぶ(&amp;T)</source>
        <translation>Choose the &amp;Table to Replace</translation>
    </message>
    <message>
        <source>ﾍﾟｰｼﾞ全体(&amp;W)</source>
        <translation>&amp;Whole Page</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ &quot;%1&quot; には表が複数あります。置き換える表を選んでください。</source>
        <translation>The file &quot;%1&quot; holds more than one table. Choose the table to replace.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ &quot;%1&quot; の中でこの表がどれか確かではありません。置き換える表を選んでください。</source>
        <translation>Which table of the file &quot;%1&quot; is this table is not certain. Choose the table to replace.</translation>
    </message>
    <message>
        <source>このﾍﾟｰｼﾞでは表の位置を確かめられないため、表を入れられません</source>
        <translation>The table cannot go into this page, since the place of its tables cannot be told for certain</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙまたはﾌｫﾙﾀﾞがありません</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>ｱｸｾｽが拒否されました</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>その操作は許可されていません</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>同じ名前のﾌｧｲﾙがあります</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞではありません</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞです</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>ﾃﾞｨｽｸに空きがありません</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>ﾃﾞｨｽｸの使用量の上限を超えました</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>読み取り専用のﾌｧｲﾙｼｽﾃﾑです</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>名前が長すぎます</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>ｼﾝﾎﾞﾘｯｸﾘﾝｸが多すぎます</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>入出力ｴﾗｰです</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>使用中です</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>開いているﾌｧｲﾙが多すぎます</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>ﾒﾓﾘが足りません</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙが大きすぎます</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>引数が正しくありません</source>
        <translation>Invalid argument</translation>
    </message>
    <message>
        <source>回復用ﾌｧｲﾙを保存できません: %1</source>
        <translation>Cannot save the recovery copy: %1</translation>
    </message>
    <message>
        <source>連結ｾﾙ</source>
        <translation>merged cells</translation>
    </message>
    <message>
        <source>2 行目からのﾍｯﾀﾞ行</source>
        <translation>header rows after the first</translation>
    </message>
    <message>
        <source>ﾍｯﾀﾞ行の外のﾍｯﾀﾞｾﾙ</source>
        <translation>header cells outside the header rows</translation>
    </message>
    <message>
        <source>ﾌｯﾀ行</source>
        <translation>footer rows</translation>
    </message>
    <message>
        <source>ｷｬﾌﾟｼｮﾝ</source>
        <translation>the caption</translation>
    </message>
    <message>
        <source>ｾﾙと行の配置</source>
        <translation>cell and row alignments</translation>
    </message>
    <message>
        <source>表は HTML5 の形式で書きました</source>
        <translation>the table was written in the HTML5 form</translation>
    </message>
    <message>
        <source>%1 は書けません</source>
        <translation>cannot hold %1</translation>
    </message>
    <message>
        <source>ｾﾙ %1,%2 (ほか %3 ｾﾙ) のﾏｰｸｱｯﾌﾟは文字のまま書きました</source>
        <translation>the markup of cell %1,%2 (and %3 more cells) was written as text</translation>
    </message>
    <message>
        <source>ｾﾙ %1,%2 のﾏｰｸｱｯﾌﾟは文字のまま書きました</source>
        <translation>the markup of cell %1,%2 was written as text</translation>
    </message>
    <message>
        <source>。</source>
        <translation>; </translation>
    </message>
    <message>
        <source>HTML ﾍﾟｰｼﾞには書きません。別の名前 (拡張子) を付けてください</source>
        <translation>An HTML page is not written over in another form. Give another name (extension)</translation>
    </message>
    <message>
        <source>保存されていない表 &quot;%1&quot; を読めません。
%2
破棄するまで、次に起動したときにもう一度尋ねます。</source>
        <translation>The unsaved table &quot;%1&quot; cannot be read.
%2
It is offered again at the next start until it is discarded.</translation>
    </message>
    <message>
        <source>残す(&amp;K)</source>
        <translation>&amp;Keep</translation>
    </message>
    <message>
        <source>回復用ﾌｧｲﾙの形になっていません</source>
        <translation>It is not in the form of a recovery copy</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ &quot;%1&quot; への変更を保存しますか?</source>
        <translation>Do you want to save your changes to &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>保存されていない表があります (ﾌｧｲﾙ &quot;%1&quot;、%2 に書かれたｺﾋﾟｰ)。復元しますか?</source>
        <translation>There is an unsaved table (of &quot;%1&quot;, a copy written at %2). Do you want to restore it?</translation>
    </message>
    <message>
        <source>保存されていない表があります (%1 に書かれたｺﾋﾟｰ)。復元しますか?</source>
        <translation>There is an unsaved table (a copy written at %1). Do you want to restore it?</translation>
    </message>
    <message>
        <source>ﾀｸﾞでない &lt; (文字なら &amp;lt;)</source>
        <translation>a &lt; that begins no tag (as a character: &amp;lt;)</translation>
    </message>
    <message>
        <source>参照でない &amp; (文字なら &amp;amp;)</source>
        <translation>an &amp; that begins no reference (as a character: &amp;amp;)</translation>
    </message>
    <message>
        <source>HTML にない要素 &lt;%1&gt;</source>
        <translation>an element HTML does not have: &lt;%1&gt;</translation>
    </message>
    <message>
        <source>閉じていない要素 &lt;%1&gt;</source>
        <translation>an element left open: &lt;%1&gt;</translation>
    </message>
    <message>
        <source>開始ﾀｸﾞのない終了ﾀｸﾞ &lt;/%1&gt;</source>
        <translation>an end tag without its start tag: &lt;/%1&gt;</translation>
    </message>
    <message>
        <source>閉じていないｺﾒﾝﾄ &lt;!--</source>
        <translation>a comment left open: &lt;!--</translation>
    </message>
    <message>
        <source>ｾﾙ %1,%2 のﾏｰｸｱｯﾌﾟ: %3</source>
        <translation>Markup of cell %1,%2: %3</translation>
    </message>
    <message>
        <source>並べ替える本体の行が 2 行以上ありません</source>
        <translation>There are not two or more body rows to sort</translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>ﾌﾞﾗｳｻﾞが設定されていません (WEFTPAD.INI の [Prog] Browser)</source>
        <translation>No browser is set (Browser in [Prog] of WEFTPAD.INI)</translation>
    </message>
    <message>
        <source>ﾌﾞﾗｳｻﾞの設定の引用符が閉じていません: %1</source>
        <translation>The browser setting has an unclosed quotation mark: %1</translation>
    </message>
    <message>
        <source>ﾌﾞﾗｳｻﾞ &quot;%1&quot; が見つかりません</source>
        <translation>Browser &quot;%1&quot; not found</translation>
    </message>
    <message>
        <source>ﾌﾞﾗｳｻﾞ &quot;%1&quot; はﾌｫﾙﾀﾞです</source>
        <translation>Browser &quot;%1&quot; is a folder</translation>
    </message>
    <message>
        <source>ﾌﾞﾗｳｻﾞ &quot;%1&quot; は実行できません</source>
        <translation>Browser &quot;%1&quot; cannot be run</translation>
    </message>
    <message>
        <source>ﾌﾞﾗｳｻﾞ &quot;%1&quot; を起動できません: %2</source>
        <translation>Cannot start browser &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TableReaderWait</name>
    <message>
        <source>表を読み込んでいます...</source>
        <translation>Reading the table...</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ValueList</name>
    <message>
        <source>無指定</source>
        <translation>(not set)</translation>
    </message>
    <message>
        <source>左寄せ</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>中央寄せ</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>右寄せ</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>均等</source>
        <translation>Justify</translation>
    </message>
    <message>
        <source>上寄せ</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下寄せ</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>ﾍﾞｰｽﾗｲﾝ</source>
        <translation>Baseline</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>上のみ</source>
        <translation>Above</translation>
    </message>
    <message>
        <source>下のみ</source>
        <translation>Below</translation>
    </message>
    <message>
        <source>上下</source>
        <translation>Above and below</translation>
    </message>
    <message>
        <source>左と上下</source>
        <translation>Left, above and below</translation>
    </message>
    <message>
        <source>右と上下</source>
        <translation>Right, above and below</translation>
    </message>
    <message>
        <source>左右</source>
        <translation>Left and right</translation>
    </message>
    <message>
        <source>四方</source>
        <translation>All sides</translation>
    </message>
    <message>
        <source>ｸﾞﾙｰﾌﾟ間に線引き</source>
        <translation>Between groups</translation>
    </message>
    <message>
        <source>行間</source>
        <translation>Between rows</translation>
    </message>
    <message>
        <source>列間</source>
        <translation>Between columns</translation>
    </message>
    <message>
        <source>格子状</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>cq::AboutDialog</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About Cellquilt</translation>
    </message>
</context>
<context>
    <name>cq::CellAttributeDialog</name>
    <message>
        <source>ｾﾙ属性設定</source>
        <translation>Cell Attributes</translation>
    </message>
    <message>
        <source>選択ｾﾙをﾍｯﾀﾞｾﾙとする (&lt;TH&gt;&lt;/TH&gt;)</source>
        <translation>Header cells (&lt;TH&gt;&lt;/TH&gt;)</translation>
    </message>
    <message>
        <source>水平位置合わせ</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>垂直位置合わせ</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>選択ｾﾙをﾍｯﾀﾞｾﾙとする(&lt;th&gt;&lt;/th&gt;)</source>
        <translation>Header cells (&lt;th&gt;&lt;/th&gt;)</translation>
    </message>
</context>
<context>
    <name>cq::FindDialog</name>
    <message>
        <source>検索</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>検索する文字列</source>
        <translation>Find what</translation>
    </message>
    <message>
        <source>置換後の文字列</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>大文字と小文字を区別する(&amp;C)</source>
        <translation>Match &amp;case</translation>
    </message>
    <message>
        <source>ｾﾙ内容全体(&amp;E)</source>
        <translation>&amp;Entire cells</translation>
    </message>
    <message>
        <source>選択範囲のみ(&amp;L)</source>
        <translation>Current se&amp;lection only</translation>
    </message>
    <message>
        <source>検索対象</source>
        <translation>Search in</translation>
    </message>
    <message>
        <source>表示される文字列(&amp;T)</source>
        <translation>Displayed &amp;text</translation>
    </message>
    <message>
        <source>ﾏｰｸｱｯﾌﾟ(&amp;M)</source>
        <translation>&amp;Markup</translation>
    </message>
    <message>
        <source>次を検索(&amp;N)</source>
        <translation>Find &amp;Next</translation>
    </message>
    <message>
        <source>前を検索(&amp;P)</source>
        <translation>Find &amp;Previous</translation>
    </message>
    <message>
        <source>置換(&amp;R)</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>すべて置換(&amp;A)</source>
        <translation>Replace &amp;All</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>置換</source>
        <translation>Replace</translation>
    </message>
</context>
<context>
    <name>cq::LineAttributeDialog</name>
    <message>
        <source>行／列属性</source>
        <translation>Row/Column Attributes</translation>
    </message>
    <message>
        <source>選択範囲 ：</source>
        <translation>Selection:</translation>
    </message>
    <message>
        <source>水平位置合わせ</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>垂直位置合わせ</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>cq::MainWindow</name>
    <message>
        <source>ｻﾏﾘｰ : </source>
        <translation>Summary: </translation>
    </message>
    <message>
        <source>プレビューページ &quot;%1&quot; を書き込めません。
%2</source>
        <translation>Cannot write the preview page &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>このシステムには UTF-8 から %1 への文字コード変換 (iconv) がありません。</source>
        <translation>This system has no character conversion (iconv) from UTF-8 to %1.</translation>
    </message>
    <message>
        <source>%1 が見つかりません</source>
        <translation>%1 not found</translation>
    </message>
    <message>
        <source>表</source>
        <translation>Table</translation>
    </message>
</context>
<context>
    <name>cq::MarkupPane</name>
    <message>
        <source>ﾏｰｸｱｯﾌﾟ</source>
        <translation>Markup</translation>
    </message>
    <message>
        <source>%1 ﾊﾞｲﾄ</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>ﾏｰｸｱｯﾌﾟとして正しくないｾﾙ: %1 個
最初は%2</source>
        <translation>Cells whose markup is not well formed: %1
The first: %2</translation>
    </message>
</context>
<context>
    <name>cq::MarkupView</name>
    <message>
        <source>ｺﾋﾟｰ(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
</context>
<context>
    <name>cq::SortDialog</name>
    <message>
        <source>並べ替え</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>並べ替える行 ：</source>
        <translation>Rows to sort:</translation>
    </message>
    <message>
        <source>最優先されるｷｰ(&amp;1)</source>
        <translation>Sort key &amp;1</translation>
    </message>
    <message>
        <source>2番目のｷｰ(&amp;2)</source>
        <translation>Sort key &amp;2</translation>
    </message>
    <message>
        <source>日本語の辞書順で並べる(&amp;J)</source>
        <translation>Texts in &amp;Japanese dictionary order</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>昇順</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>降順</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>文字列</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>数値</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>列 %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>%1 の順序</source>
        <translation>%1: order</translation>
    </message>
    <message>
        <source>%1 の比べ方</source>
        <translation>%1: compared as</translation>
    </message>
</context>
<context>
    <name>cq::SpinButtons</name>
    <message>
        <source>増やす</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>減らす</source>
        <translation>Decrease</translation>
    </message>
    <message>
        <source>範囲 %1 - %2</source>
        <translation>Range %1 - %2</translation>
    </message>
</context>
<context>
    <name>cq::StartDialog</name>
    <message>
        <source>開始時ﾃｰﾌﾞﾙ情報ﾞ指定</source>
        <translation>New Table</translation>
    </message>
    <message>
        <source>桁</source>
        <translation>Cols</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙｷｬﾌﾟｼｮﾝ</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙｻﾏﾘ-(要約)</source>
        <translation>Summary</translation>
    </message>
</context>
<context>
    <name>cq::TableAttributeDialog</name>
    <message>
        <source>ﾃｰﾌﾞﾙ属性設定</source>
        <translation>Table Attributes</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙ設定</source>
        <translation>Table Settings</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙｷｬﾌﾟｼｮﾝ</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>&lt;TR&gt;から&lt;/TR&gt;までを一行で出力</source>
        <translation>Each row from &lt;TR&gt; to &lt;/TR&gt; on one line</translation>
    </message>
    <message>
        <source>ﾍｯﾀﾞ行数</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>ﾌｯﾀ行数</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙ属性</source>
        <translation>Table Attributes</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙｻﾏﾘ-(要約)</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>ﾎﾞｰﾀﾞｰ</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾞﾙ幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>外枠</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>罫線</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>&lt;tr&gt;から&lt;/tr&gt;までを一行で出力</source>
        <translation>Each row from &lt;tr&gt; to &lt;/tr&gt; on one line</translation>
    </message>
</context>
</TS>
