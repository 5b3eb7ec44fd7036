' A stand-in of M.E.Doc's automation server "Medoc.ZApplication" in VBScript
' classes, for running the generated declaration script under Windows
' Script Host where M.E.Doc is not installed: the calls, arguments and
' fields the script uses, with the answers and record rules of our stand-in
' M.E.Doc (medoc-standin), so that both make the same documents.
'
' The test puts this file in front of the generated script (Wine's VBScript
' has no ExecuteGlobal to load the script text after it): the CreateObject
' below then answers "Medoc.ZApplication" with the stand-in and leaves every
' other ProgID to the script host. SelectFirm knows the firms of the
' environment variable MEDOC_STANDIN_FIRMS, "EDRPOU/BRANCH" separated by ";".
' Every save writes all saved documents to documents.jsonl beside the
' script, one JSON object a line, as medoc-standin dump prints them (in the
' ANSI code page). Wine's script host reports no script error, so the
' stand-in's own errors also go to errors.txt there.

Dim MedocFso, MedocFolder, MedocFirms, MedocDocuments, MedocNextCode
Set MedocFso = WScript.CreateObject("Scripting.FileSystemObject")
MedocFolder = MedocFso.GetParentFolderName(WScript.ScriptFullName)
Set MedocFirms = WScript.CreateObject("Scripting.Dictionary")
Set MedocDocuments = WScript.CreateObject("Scripting.Dictionary")
MedocNextCode = 1
MedocReadFirms

Sub MedocReadFirms()
    Dim firms, firm
    firms = WScript.CreateObject("WScript.Shell").ExpandEnvironmentStrings("%MEDOC_STANDIN_FIRMS%")
    If firms = "%MEDOC_STANDIN_FIRMS%" Then Exit Sub
    For Each firm In Split(firms, ";")
        If InStr(firm, "/") = 0 Then firm = firm & "/"
        MedocFirms(firm) = True
    Next
End Sub

Function CreateObject(progId)
    If LCase(progId) = "medoc.zapplication" Then
        Set CreateObject = New MedocApplication
    Else
        Set CreateObject = WScript.CreateObject(progId)
    End If
End Function

Sub MedocFail(text)
    Dim log
    Set log = MedocFso.OpenTextFile(MedocFolder & "\errors.txt", 8, True)
    log.WriteLine text
    log.Close
    Err.Raise vbObjectError + 1, "M.E.Doc stand-in", text
End Sub

' "declaration" or "appendix" for the four forms of the system, with either prefix.
Function MedocFormKind(formCode)
    Select Case Mid(formCode, 2)
        Case "0103805", "0103803": MedocFormKind = "declaration"
        Case "0138105", "0138103": MedocFormKind = "appendix"
        Case Else: MedocFormKind = ""
    End Select
    If Len(formCode) <> 8 Or (Left(formCode, 1) <> "F" And Left(formCode, 1) <> "J") Then MedocFormKind = ""
    If MedocFormKind = "" Then MedocFail "Unknown form code '" & formCode & "'"
End Function

Function MedocDataSetName(number)
    If number = 0 Then MedocDataSetName = "MAIN" Else MedocDataSetName = "TAB" & number
End Function

' The fields of data set 0 (MAIN) to 5 of a form, in their order: the
' declaration's inspection code in MAIN and columns A1 … A10; the appendix's
' columns A2 … A11 and the price.
Function MedocFields(formCode, number)
    Dim kind, first, last, column, names
    kind = MedocFormKind(formCode)
    If number = 0 Then
        If kind = "declaration" Then MedocFields = Array("DPACD2") Else MedocFields = Array()
        Exit Function
    End If
    If kind = "declaration" Then first = 1: last = 10 Else first = 2: last = 11
    names = ""
    For column = first To last
        names = names & "TAB" & number & "_A" & column & " "
    Next
    If kind = "appendix" Then names = names & "TAB" & number & "_PRICE "
    MedocFields = Split(Trim(names), " ")
End Function

Function MedocTwoDigits(number)
    MedocTwoDigits = Right("0" & number, 2)
End Function

Function MedocDateText(moment)
    MedocDateText = MedocTwoDigits(Day(moment)) & "." & MedocTwoDigits(Month(moment)) & "." & Year(moment)
End Function

' A period is a date, or a text dd.mm.yyyy of a calendar date.
Function MedocPeriod(value)
    If VarType(value) = vbDate Then
        MedocPeriod = MedocDateText(value)
        Exit Function
    End If
    If VarType(value) = vbString Then
        If Len(value) = 10 And Mid(value, 3, 1) = "." And Mid(value, 6, 1) = "." Then
            If IsNumeric(Left(value, 2)) And IsNumeric(Mid(value, 4, 2)) And IsNumeric(Right(value, 4)) Then
                If MedocDateText(DateSerial(CInt(Right(value, 4)), CInt(Mid(value, 4, 2)), CInt(Left(value, 2)))) = value Then
                    MedocPeriod = value
                    Exit Function
                End If
            End If
        End If
    End If
    MedocFail "The period must be a date or a text dd.mm.yyyy, not '" & value & "'"
End Function

' A document code: a whole number above 0, or a text of digits.
Function MedocDocumentCode(value)
    Select Case VarType(value)
        Case vbInteger, vbLong, vbByte, vbDouble
            If value > 0 And value = Fix(value) Then
                MedocDocumentCode = CLng(value)
                Exit Function
            End If
        Case vbString
            If Len(Trim(value)) > 0 And IsNumeric(Trim(value)) And InStr(value, ",") = 0 And InStr(value, ".") = 0 Then
                MedocDocumentCode = CLng(Trim(value))
                Exit Function
            End If
    End Select
    MedocFail "'" & value & "' is not a document code"
End Function

' A field value as medoc-standin writes it in JSON.
Function MedocJsonValue(value)
    Dim text
    Select Case VarType(value)
        Case vbBoolean
            If value Then MedocJsonValue = "true" Else MedocJsonValue = "false"
        Case vbInteger, vbLong, vbByte
            MedocJsonValue = CStr(value)
        Case vbSingle, vbDouble, vbCurrency
            text = LCase(Replace(CStr(value), ",", "."))
            If InStr(text, ".") = 0 And InStr(text, "e") = 0 Then text = text & ".0"
            MedocJsonValue = text
        Case vbDate
            MedocJsonValue = "{""date"":""" & Year(value) & "-" & MedocTwoDigits(Month(value)) & "-" & _
                MedocTwoDigits(Day(value)) & "T" & MedocTwoDigits(Hour(value)) & ":" & _
                MedocTwoDigits(Minute(value)) & ":" & MedocTwoDigits(Second(value)) & """}"
        Case vbString
            MedocJsonValue = MedocJsonText(value)
        Case Else
            MedocJsonValue = "null"
    End Select
End Function

Function MedocJsonText(text)
    Dim result, i, c, code
    result = """"
    For i = 1 To Len(text)
        c = Mid(text, i, 1)
        code = Asc(c)
        Select Case code
            Case 34: result = result & "\"""
            Case 92: result = result & "\\"
            Case 8: result = result & "\b"
            Case 9: result = result & "\t"
            Case 10: result = result & "\n"
            Case 12: result = result & "\f"
            Case 13: result = result & "\r"
            Case Else
                If code < 32 Then
                    result = result & "\u" & LCase(Right("000" & Hex(code), 4))
                Else
                    result = result & c
                End If
        End Select
    Next
    MedocJsonText = result & """"
End Function

Sub MedocWriteDocuments()
    Dim file, code
    Set file = MedocFso.CreateTextFile(MedocFolder & "\documents.jsonl", True)
    For Each code In MedocDocuments.Keys
        file.WriteLine MedocDocuments(code)
    Next
    file.Close
End Sub

Class MedocApplication
    Private firm

    Public Function SelectFirm(edrpou, branch)
        SelectFirm = MedocFirms.Exists(CStr(edrpou) & "/" & CStr(branch))
        If SelectFirm Then firm = CStr(edrpou) & "/" & CStr(branch) Else firm = Empty
    End Function

    ' Arguments: form code, 30, period, left out, external identifier, 0.
    Public Function OpenOrCreateByExDocID(formCode, kind, period, unused, externalId, flags)
        If IsEmpty(firm) Then MedocFail "No firm is selected: call SelectFirm first"
        If kind <> 30 Or flags <> 0 Or VarType(unused) <> vbError Or VarType(externalId) <> vbString Then
            MedocFail "OpenOrCreateByExDocID takes (form code, 30, period, <left out>, identifier, 0)"
        End If
        Dim document
        Set document = New MedocDocument
        document.Create formCode, MedocPeriod(period)
        Set OpenOrCreateByExDocID = document
    End Function
End Class

Class MedocDocument
    Private form
    Private period
    Private code
    Private parent
    Private sets

    Public Sub Create(formCode, periodText)
        Dim number
        MedocFormKind formCode
        form = formCode
        period = periodText
        code = Null
        parent = Null
        ReDim sets(5)
        For number = 0 To 5
            Set sets(number) = New MedocRecordSet
            sets(number).Create Me, MedocDataSetName(number), MedocFields(form, number)
        Next
    End Sub

    ' The main record set; its default member gives the data sets by number or name.
    Public Property Get DataSets()
        Set DataSets = sets(0)
    End Property

    Public Function DataSet(which)
        Dim number
        For number = 0 To 5
            If VarType(which) = vbString Then
                If UCase(which) = MedocDataSetName(number) Then Set DataSet = sets(number): Exit Function
            ElseIf number > 0 Then
                If which = number Then Set DataSet = sets(number): Exit Function
            End If
        Next
        MedocFail "Form " & form & " has no data set " & which
    End Function

    ' The stand-in runs no form scripts and holds nothing open.
    Public Sub DisableScripts()
    End Sub

    Public Sub EnableScripts()
    End Sub

    Public Sub Close()
    End Sub

    Public Sub Save(kind)
        Dim number
        If kind <> 1 Then MedocFail "Save takes 1"
        If IsNull(code) Then
            code = MedocNextCode
            MedocNextCode = MedocNextCode + 1
        End If
        For number = 0 To 5
            sets(number).PostChange
        Next
        MedocDocuments(code) = Json()
        MedocWriteDocuments
    End Sub

    Public Property Get CARDCODE()
        CARDCODE = code
    End Property

    Public Property Get IDPARENT()
        IDPARENT = parent
    End Property

    Public Property Let IDPARENT(value)
        If IsEmpty(value) Or IsNull(value) Then parent = Null Else parent = MedocDocumentCode(value)
    End Property

    Private Function Json()
        Dim number, parentJson, tables
        If IsNull(parent) Then parentJson = "null" Else parentJson = CStr(parent)
        tables = ""
        For number = 1 To 5
            If number > 1 Then tables = tables & ","
            tables = tables & """TAB" & number & """:[" & sets(number).RowsJson() & "]"
        Next
        Json = "{""code"":" & code & ",""form"":""" & form & """,""period"":""" & period & _
            """,""status"":0,""idparent"":" & parentJson & ",""main"":" & sets(0).FirstRowJson() & _
            ",""tables"":{" & tables & "}}"
    End Function
End Class

' A data set of a document: rows of field values (Null where none was
' written), browsed, edited or inserted one row at a time.
Class MedocRecordSet
    Private document
    Private name
    Private names
    Private rows
    Private state
    Private buffer
    Private written
    Private current

    Public Sub Create(owner, dataSetName, fieldNames)
        Set document = owner
        name = dataSetName
        names = fieldNames
        Set rows = WScript.CreateObject("Scripting.Dictionary")  ' row number from 0 -> values
        state = "browse"
        current = 0
    End Sub

    Public Default Function Item(which)
        Set Item = document.DataSet(which)
    End Function

    Public Sub Append()
        PostChange
        StartInsert
    End Sub

    ' An empty data set starts a new row.
    Public Sub Edit()
        If state <> "browse" Then Exit Sub
        If rows.Count = 0 Then
            StartInsert
            Exit Sub
        End If
        buffer = rows(current)
        written = False
        state = "edit"
    End Sub

    Public Sub Post()
        PostChange
    End Sub

    Public Property Get Fields()
        Set Fields = New MedocFieldList
        Fields.Bind Me
    End Property

    Public Function IndexOf(fieldName)
        Dim i
        For i = 0 To UBound(names)
            If UCase(names(i)) = UCase(fieldName) Then IndexOf = i: Exit Function
        Next
        MedocFail "Field '" & fieldName & "' not found in data set " & name
    End Function

    Public Function ReadField(index)
        Dim row
        If state <> "browse" Then
            ReadField = buffer(index)
        ElseIf rows.Count = 0 Then
            ReadField = Null
        Else
            row = rows(current)
            ReadField = row(index)
        End If
    End Function

    Public Sub WriteField(index, value)
        If state = "browse" Then MedocFail name & ": Dataset not in edit or insert mode"
        If IsObject(value) Then MedocFail name & ": Field '" & names(index) & "' cannot hold an object"
        If IsEmpty(value) Then buffer(index) = Null Else buffer(index) = value
        written = True
    End Sub

    ' A new row counts only once a field of it was written.
    Public Sub PostChange()
        If state = "edit" Then
            rows(current) = buffer
        ElseIf state = "insert" And written Then
            current = rows.Count
            rows(current) = buffer
        End If
        state = "browse"
    End Sub

    Public Function RowsJson()
        Dim i
        RowsJson = ""
        For i = 0 To rows.Count - 1
            If i > 0 Then RowsJson = RowsJson & ","
            RowsJson = RowsJson & RowJson(rows(i))
        Next
    End Function

    Public Function FirstRowJson()
        If rows.Count = 0 Then FirstRowJson = "{}" Else FirstRowJson = RowJson(rows(0))
    End Function

    Private Sub StartInsert()
        Dim i
        If name = "MAIN" And rows.Count > 0 Then MedocFail "MAIN: The data set holds one record only"
        buffer = names  ' as many places as fields
        For i = 0 To UBound(names)
            buffer(i) = Null
        Next
        written = False
        state = "insert"
    End Sub

    Private Function RowJson(row)
        Dim i, text
        text = ""
        For i = 0 To UBound(names)
            If Not IsNull(row(i)) Then
                If text <> "" Then text = text & ","
                text = text & """" & names(i) & """:" & MedocJsonValue(row(i))
            End If
        Next
        RowJson = "{" & text & "}"
    End Function
End Class

Class MedocFieldList
    Private recordSet

    Public Sub Bind(owner)
        Set recordSet = owner
    End Sub

    Public Function Item(fieldName)
        Set Item = New MedocField
        Item.Bind recordSet, recordSet.IndexOf(fieldName)
    End Function
End Class

Class MedocField
    Private recordSet
    Private index

    Public Sub Bind(owner, at)
        Set recordSet = owner
        index = at
    End Sub

    Public Property Get Value()
        Value = recordSet.ReadField(index)
    End Property

    Public Property Let Value(newValue)
        recordSet.WriteField index, newValue
    End Property
End Class

' ---- the generated script follows ----
